/*
 * Declares the fields and operation that the content tests load against, and registers the fixture
 * types by name. Describe binds names to member pointers, and the scene tests then write those
 * names as JSON keys. DerivedKind runs the same Describe before adding its own field, so a change
 * here shows up in its field list too.
 */
#include "host/content/ContentFixtures.h"

namespace host::testing {

void EveryKind::Describe(TypeBuilder& t) {
    t.Operation("Hit", &EveryKind::Hit);
    // The order matters: a derived type's test expects "flag" to come first. Only "count" and
    // "label" state a default. The run-time members hits, awakeCount and peerSeenInAwake stay
    // undeclared, and a test checks that looking up "hits" finds nothing.
    t.Field("flag", &EveryKind::flag, "A switch.")
        .Field("count", &EveryKind::count, 3, "A whole number.", {0, 10})
        .Field("speed", &EveryKind::speed, "Units per second.", {0, 100})
        .Field("label", &EveryKind::label, std::string("none"), "A text.")
        .Field("mood", &EveryKind::mood, "An enum.")
        .Field("offset", &EveryKind::offset, "A 2D vector.")
        .Field("target", &EveryKind::target, "A 3D vector.")
        .Field("turn", &EveryKind::turn, "A rotation, authored as Euler degrees.")
        .Field("tint", &EveryKind::tint, "A colour.")
        .Field("other", &EveryKind::other, "An object.")
        .Field("anchor", &EveryKind::anchor, "A transform.")
        .Field("peer", &EveryKind::peer, "A component.")
        .Field("spawnTemplate", &EveryKind::spawnTemplate, "A template.")
        .Field("spawn", &EveryKind::spawn, "An inline record.")
        .Field("weapon", &EveryKind::weapon, "A shared record.")
        .Field("flags", &EveryKind::flags, "Switches.")
        .Field("counts", &EveryKind::counts, "Numbers.", {0, 10})
        .Field("labels", &EveryKind::labels, "Texts.")
        .Field("moods", &EveryKind::moods, "Enums.")
        .Field("points", &EveryKind::points, "Vectors.")
        .Field("others", &EveryKind::others, "Objects.")
        .Field("peers", &EveryKind::peers, "Components.")
        .Field("templates", &EveryKind::templates, "Templates.")
        .Field("spawns", &EveryKind::spawns, "Inline records.")
        .Field("weapons", &EveryKind::weapons, "Shared records.");
}

RW_REGISTER_COMPONENT(EveryKind);
RW_REGISTER_COMPONENT(AbstractKind);
RW_REGISTER_COMPONENT(DerivedKind);
RW_REGISTER_COMPONENT(PlainDerivedKind);
RW_REGISTER_STRUCT(Weapon);
RW_REGISTER_STRUCT(Spawn);

}  // namespace host::testing
