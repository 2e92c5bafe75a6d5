/*
 * Walks a schema and a value side by side and gathers the places where they disagree. Validate
 * starts Check at the root with an empty path; Check handles one schema node and calls itself for
 * references, alternatives, properties and items. Problems are appended to a shared list instead
 * of stopping the walk, so one call can report several. Trouble in the schema itself, such as an
 * unresolvable reference, is reported through the same list.
 */
#include "host/content/SchemaValidator.h"

#include <algorithm>

namespace host::testing {

using Json = nlohmann::ordered_json;

namespace {

// Returns false for a type name it does not know, so a misspelt type in the schema makes values
// fail rather than pass.
bool HasType(const Json& value, const std::string& type) {
    if (type == "object") return value.is_object();
    if (type == "array") return value.is_array();
    if (type == "string") return value.is_string();
    if (type == "boolean") return value.is_boolean();
    if (type == "null") return value.is_null();
    if (type == "number") return value.is_number();
    // A float with no fractional part counts as an integer: 2.0 survives the round trip through
    // long long, while 1.5 becomes 1 and no longer matches.
    if (type == "integer") return value.is_number_integer() || (value.is_number_float() && value.get<double>() == static_cast<double>(static_cast<long long>(value.get<double>())));
    return false;
}

}  // namespace

std::vector<std::string> SchemaValidator::Validate(const Json& value) const {
    std::vector<std::string> errors;
    Check(_root, value, "", errors);
    return errors;
}

void SchemaValidator::Check(const Json& schema, const Json& value, const std::string& path,
                            std::vector<std::string>& errors) const {
    // The root has an empty path and is printed as "/". Deeper paths grow by one segment per call,
    // so the first object's layer is reported under "/objects/0/layer".
    auto fail = [&](const std::string& why) { errors.push_back((path.empty() ? "/" : path) + ": " + why); };
    // A schema may be a bare true or false. This has to be settled before the loop, which expects
    // an object of keywords.
    if (schema.is_boolean()) {
        if (!schema.get<bool>()) fail("nothing is allowed here");
        return;
    }
    // Keywords are judged independently, so a failure in one does not hide failures in the next. A
    // continue ends only the current keyword.
    for (const auto& [key, rule] : schema.items()) {
        // Definitions under $defs are skipped here because they apply only where a $ref names
        // them.
        if (key == "$schema" || key == "$id" || key == "title" || key == "description" || key == "default" || key == "$defs") {
            continue;
        }
        if (key == "$ref") {
            const std::string ref = rule.get<std::string>();
            const std::string prefix = "#/$defs/";
            // What follows the prefix is used as one key, so "#/$defs/enum.Mood" looks up
            // "enum.Mood". The lookup goes to the root schema, not the node at hand, since nested
            // nodes share the root's definitions.
            if (!ref.starts_with(prefix) || !_root["$defs"].contains(ref.substr(prefix.size()))) {
                fail("unresolvable $ref " + ref);
                continue;
            }
            // The path stays the same because the reference describes the same value. Keywords
            // standing next to $ref are still checked by the loop.
            Check(_root["$defs"][ref.substr(prefix.size())], value, path, errors);
        } else if (key == "anyOf") {
            bool any = false;
            for (const auto& option : rule) {
                // Errors of a trial go into a separate list, because an option that does not fit
                // is no error as long as another does. If none fits, a single general message is
                // reported instead of the details of every attempt.
                std::vector<std::string> sub;
                Check(option, value, path, sub);
                if (sub.empty()) {
                    any = true;
                    break;
                }
            }
            if (!any) fail("matches none of the allowed shapes");
        } else if (key == "type") {
            // The keyword may hold one name or a list of names. Both become a list, and one
            // matching name is enough.
            const std::vector<std::string> types = rule.is_array() ? rule.get<std::vector<std::string>>()
                                                                   : std::vector<std::string>{rule.get<std::string>()};
            if (std::none_of(types.begin(), types.end(), [&](const std::string& t) { return HasType(value, t); })) {
                fail("wrong type " + std::string(value.type_name()));
            }
        } else if (key == "properties") {
            // Keywords about objects say nothing about other values; a wrong kind of value is left
            // to "type" to report. The array, string and number keywords below do the same.
            if (!value.is_object()) continue;
            for (const auto& [name, sub] : rule.items()) {
                // An absent property is no error at this point; "required" decides that.
                if (value.contains(name)) Check(sub, value[name], path + "/" + name, errors);
            }
        } else if (key == "additionalProperties") {
            if (!value.is_object()) continue;
            if (!rule.is_boolean()) {
                fail("unsupported additionalProperties schema");
                continue;
            }
            if (rule.get<bool>()) continue;
            // Only the properties of this same schema object count as known, not those reached
            // through a neighbouring $ref or anyOf. A schema without any gets an empty object, so
            // every member of the value is then unexpected.
            const Json props = schema.contains("properties") ? schema["properties"] : Json::object();
            for (const auto& [name, v] : value.items()) {
                if (!props.contains(name)) fail("unexpected property " + name);
            }
        } else if (key == "required") {
            if (!value.is_object()) continue;
            for (const auto& name : rule) {
                if (!value.contains(name.get<std::string>())) fail("missing property " + name.get<std::string>());
            }
        } else if (key == "items") {
            if (!value.is_array()) continue;
            for (std::size_t i = 0; i < value.size(); ++i) Check(rule, value[i], path + "/" + std::to_string(i), errors);
        } else if (key == "minItems") {
            if (value.is_array() && value.size() < rule.get<std::size_t>()) fail("too few items");
        } else if (key == "maxItems") {
            if (value.is_array() && value.size() > rule.get<std::size_t>()) fail("too many items");
        } else if (key == "minLength") {
            if (value.is_string() && value.get<std::string>().size() < rule.get<std::size_t>()) fail("too short");
        } else if (key == "enum") {
            // Whole JSON values are compared, so an entry may be of any type, null included.
            if (std::find(rule.begin(), rule.end(), value) == rule.end()) fail("not one of the allowed values");
        } else if (key == "const") {
            if (value != rule) fail("not the required value " + rule.dump());
        } else if (key == "minimum") {
            // The bounds are inclusive: with a minimum of 0 and a maximum of 10, both 0 and 10
            // pass and 11 fails.
            if (value.is_number() && value.get<double>() < rule.get<double>()) fail("below the minimum");
        } else if (key == "maximum") {
            if (value.is_number() && value.get<double>() > rule.get<double>()) fail("above the maximum");
        } else {
            fail("unsupported schema keyword " + key);
        }
    }
}

}  // namespace host::testing
