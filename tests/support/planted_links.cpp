/*
 * Walks a protobuf message through its descriptor and reflection, so it needs no knowledge of the
 * reply's concrete type. At each message it writes the link if the type matches, then goes down
 * into the message's fields and passes up whether anything was written.
 */
#include "support/planted_links.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

namespace Taviolo {

bool PlantLinks(Sandbox::ProtoMessage& answer, std::string_view typeName, Gamedata::DeepLinkLocation location,
                const std::string& subLocation) {
    const google::protobuf::Descriptor& type = *answer.GetDescriptor();
    const google::protobuf::Reflection& write = *answer.GetReflection();
    bool planted = false;
    // The descriptor's name is the short one, without its package.
    if (type.name() == typeName) {
        const google::protobuf::FieldDescriptor* where = type.FindFieldByName("deep_link_location");
        const google::protobuf::FieldDescriptor* sub = type.FindFieldByName("deep_link_sublocation");
        // A match that lacks either field gets no link, but its children are still searched.
        if (where != nullptr && sub != nullptr) {
            const auto value = static_cast<uint64_t>(location);
            // Reflection setters abort when the field has another C++ type, so the value is cast
            // to the width that the schema declares.
            switch (where->cpp_type()) {
                case google::protobuf::FieldDescriptor::CPPTYPE_UINT64:
                    write.SetUInt64(&answer, where, value);
                    break;
                case google::protobuf::FieldDescriptor::CPPTYPE_INT64:
                    write.SetInt64(&answer, where, static_cast<int64_t>(value));
                    break;
                case google::protobuf::FieldDescriptor::CPPTYPE_UINT32:
                    write.SetUInt32(&answer, where, static_cast<uint32_t>(value));
                    break;
                default:
                    write.SetInt32(&answer, where, static_cast<int32_t>(value));
                    break;
            }
            write.SetString(&answer, sub, subLocation);
            planted = true;
        }
    }
    for (int index = 0; index < type.field_count(); ++index) {
        const google::protobuf::FieldDescriptor& field = *type.field(index);
        if (field.cpp_type() != google::protobuf::FieldDescriptor::CPPTYPE_MESSAGE) {
            continue;
        }
        if (field.is_repeated()) {
            for (int at = 0; at < write.FieldSize(answer, &field); ++at) {
                // The operator does not short-circuit, so later elements are visited even after
                // one has been given the link.
                planted |= PlantLinks(*write.MutableRepeatedMessage(&answer, &field, at), typeName, location,
                                      subLocation);
            }
        } else if (write.HasField(answer, &field)) {
            // Only fields that are set are entered: asking for a mutable message creates an absent
            // one, which would add content to the answer and never end for a type that contains
            // itself.
            planted |= PlantLinks(*write.MutableMessage(&answer, &field), typeName, location, subLocation);
        }
    }
    return planted;
}

}  // namespace Taviolo
