#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace host::testing {

/// Checks a JSON value against a JSON Schema, for the part of draft 2020-12 the content schema
/// uses: $ref to "#/$defs/...", anyOf, type, properties, required, additionalProperties (false),
/// items, minItems, maxItems, minLength, enum, const, minimum, maximum; annotations are skipped. Any other
/// keyword is reported as an error, so the schema cannot silently outgrow the check.
class SchemaValidator {
public:
    explicit SchemaValidator(nlohmann::ordered_json schema) : _root(std::move(schema)) {}

    /// Every place where `value` breaks the schema (JSON pointer and reason); empty when valid.
    std::vector<std::string> Validate(const nlohmann::ordered_json& value) const;

private:
    void Check(const nlohmann::ordered_json& schema, const nlohmann::ordered_json& value, const std::string& path,
               std::vector<std::string>& errors) const;

    nlohmann::ordered_json _root;
};

}  // namespace host::testing
