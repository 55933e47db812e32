/*
 * Compares protocol messages field by field and prints them as JSON. Equals runs the library's
 * differencer with a comparator that replaces only the treatment of floats and doubles. ToJson
 * stands apart from it and shares no state.
 */
#include "proto/serverproto.h"

#include <bit>

#include <google/protobuf/util/field_comparator.h>
#include <google/protobuf/util/json_util.h>
#include <google/protobuf/util/message_differencer.h>

namespace Serverproto {
namespace {

using google::protobuf::FieldDescriptor;
using google::protobuf::Reflection;
using google::protobuf::util::DefaultFieldComparator;
using google::protobuf::util::FieldContext;

/// Floats are equal when their bits are: a NaN equals itself, and 0 differs from -0, as they do on the wire.
class BitwiseFloatComparator final : public DefaultFieldComparator {
public:
    // Called for each pair of field values. The base comparator answers for message fields by
    // having the differencer descend into them, so floats in nested messages come through here
    // too.
    ComparisonResult Compare(const google::protobuf::Message& left, const google::protobuf::Message& right,
                             const FieldDescriptor* field, int leftIndex, int rightIndex,
                             const FieldContext* context) override {
        // Ordinary comparison would call 0 and -0 equal and a NaN unequal to itself. The bit
        // patterns 0x00000000 and 0x80000000 differ, and a NaN matches another of the same bits.
        switch (field->cpp_type()) {
            case FieldDescriptor::CPPTYPE_FLOAT:
                return Same(std::bit_cast<uint32_t>(Float(left, field, leftIndex)),
                            std::bit_cast<uint32_t>(Float(right, field, rightIndex)));
            case FieldDescriptor::CPPTYPE_DOUBLE:
                return Same(std::bit_cast<uint64_t>(Double(left, field, leftIndex)),
                            std::bit_cast<uint64_t>(Double(right, field, rightIndex)));
            default:
                return DefaultFieldComparator::Compare(left, right, field, leftIndex, rightIndex, context);
        }
    }

private:
    // Serves both widths: 32-bit patterns widen to 64 bits without loss, so distinct ones stay
    // distinct.
    static ComparisonResult Same(uint64_t left, uint64_t right) { return left == right ? SAME : DIFFERENT; }

    static float Float(const google::protobuf::Message& message, const FieldDescriptor* field, int index) {
        const Reflection& reflection = *message.GetReflection();
        // Reflection has separate getters for repeated and singular fields, and calling the wrong
        // one is a fatal error. The index counts only for a repeated field.
        return field->is_repeated() ? reflection.GetRepeatedFloat(message, field, index)
                                    : reflection.GetFloat(message, field);
    }

    static double Double(const google::protobuf::Message& message, const FieldDescriptor* field, int index) {
        const Reflection& reflection = *message.GetReflection();
        return field->is_repeated() ? reflection.GetRepeatedDouble(message, field, index)
                                    : reflection.GetDouble(message, field);
    }
};

}  // namespace

bool Equals(const google::protobuf::Message& left, const google::protobuf::Message& right) {
    // The differencer expects two messages of one type, so different types are settled here as
    // unequal.
    if (left.GetDescriptor() != right.GetDescriptor()) {
        return false;
    }
    // Declared before the differencer, which keeps a pointer to it without owning it.
    BitwiseFloatComparator comparator;
    google::protobuf::util::MessageDifferencer differencer;
    differencer.set_field_comparator(&comparator);
    // By default a field that tracks presence differs when it is unset on one side and set to its
    // default on the other. Repeated fields must match in order.
    return differencer.Compare(left, right);
}

std::string ToJson(const google::protobuf::Message& message) {
    std::string json;
    const auto status = google::protobuf::util::MessageToJsonString(message, &json);
    // On failure the result is the status text, not JSON, so a caller must not count on parsing
    // it.
    return status.ok() ? json : status.ToString();
}

}  // namespace Serverproto
