// Descriptions: the description tables of the runtime's interfaces, one row per operation in
// declaration order, with the thunk that calls each operation whose parameters and result are values.
#include "gello/runtime/InterfaceDescription.h"

#include "gello/runtime/Values.h"

namespace gello {

namespace {

// Rows marked S are the ones named in GELLO expressions. Nearly all carry a value thunk, except
// rows such as Display, Iterator and the inline iterators below.
constexpr TCallForm S = TCallForm::Standard;  // GELLO-visible
// Rows marked H include the Get/Set accessors that back the IndexedProperty rows. Most have no
// thunk, but Add and three IOCLIterator procedures do have one.
constexpr TCallForm H = TCallForm::Host;      // host-side accessor

// Each distinct member pointer instantiates its own ValueThunk, so the thunk's address is a
// compile-time constant. That is what lets the constexpr tables below store it. Every row given a
// thunk here uses only interface types (the t names) for its parameters and result, while rows
// involving a kType native type have none.
template <auto Method>
constexpr TValueThunk V = &ValueThunk<Method>;

// The typed comparisons' member pointers, told apart from IOCLAny's comparison of the same name.
template <class I>
using Comparison = util::Ref<IOCLBoolean> (I::*)(I*);

// The interfaces as parameter and result types.
constexpr const TNativeTypeInfo& tData = IRTTIData::Description.typeInfo;
// These references bind to the typeInfo members of Description objects that are defined at the end
// of this file. Binding a reference needs only the object's address, not its value, so the tables
// above those definitions can already name them as parameter and result types.
constexpr const TNativeTypeInfo& tAny = IOCLAny::Description.typeInfo;
constexpr const TNativeTypeInfo& tBoolean = IOCLBoolean::Description.typeInfo;
constexpr const TNativeTypeInfo& tReal = IOCLReal::Description.typeInfo;
constexpr const TNativeTypeInfo& tInteger = IOCLInteger::Description.typeInfo;
constexpr const TNativeTypeInfo& tString = IOCLString::Description.typeInfo;
constexpr const TNativeTypeInfo& tCollection = IOCLCollection::Description.typeInfo;
constexpr const TNativeTypeInfo& tSet = IOCLSet::Description.typeInfo;
constexpr const TNativeTypeInfo& tBag = IOCLBag::Description.typeInfo;
constexpr const TNativeTypeInfo& tSequence = IOCLSequence::Description.typeInfo;
// tIterator and tFastIterator are the result types of IOCLCollection's Iterator and FastIterator
// rows. They are two separate descriptions with different parents.
constexpr const TNativeTypeInfo& tIterator = IOCLIterator::Description.typeInfo;
constexpr const TNativeTypeInfo& tFastIterator = IFastIterator::Description.typeInfo;

// Positions 0-2 belong to the base interface and carry no descriptions, since the array is
// value-initialized to null pointers. Every derived table copies these three empty positions
// first, so IRTTIData's first row lands at position 3.
constexpr std::array<const TOperationDescription*, 3> kIInterfaceSlots{};

// ---- IRTTIData (3-12) -------------------------------------------------------------------------
constexpr TOperationDescription kDataOps[] = {
    Function("GetasCompactJSON", H, {}, kTypeJSONValue),
    Function("GetasJSON", H, {}, kTypeJSONObject),
    Function("GetasString", H, {}, kTypeString),
    Function("GetasToken", H, {}, kTypeString),
    Function("GetInstanceType", H, {}, kTypeRTTIClass),
    Procedure("SetasCompactJSON", H, {Param("Value", kTypeJSONValue)}),
    Procedure("SetasJSON", H, {Param("Value", kTypeJSONObject)}),
    Procedure("SetasString", H, {Param("Value", kTypeString)}),
    Procedure("SetasToken", H, {Param("Value", kTypeString)}),
    Procedure("SetInstanceType", H, {Param("Value", kTypeRTTIClass)}),
};
// PositionTable builds a table of the given size from a base table followed by the operation rows,
// one position per operation, in row order. Because positions follow row order, inserting or
// reordering a row shifts every later position; new rows are appended instead, as the String, Set
// and Sequence tables do. Here 3 empty base positions plus 10 operations give 13 entries, covering
// positions 3-12.
constexpr auto kDataSlots = PositionTable<3 + CountOperations(kDataOps)>(kIInterfaceSlots, kDataOps);

// ---- IRTTIClassInstance (13-18) ---------------------------------------------------------------
constexpr TOperationDescription kClassInstanceOps[] = {
    Function("CreateProperty", H, {Param("Name", kTypeString)}, tData),
    Function("GetPropertyByName", H, {Param("Name", kTypeString)}, tData),
    Function("GetPropertyName", H, {Param("Index", kTypeInteger)}, kTypeString),
    Function("GetPropertyValue", H, {Param("Index", kTypeInteger)}, tData),
    Procedure("SetPropertyByName", H, {Param("Name", kTypeString), Param("Value", tData)}),
    Procedure("SetPropertyValue", H, {Param("Index", kTypeInteger), Param("Value", tData)}),
    IndexedProperty("PropertyByName", {Param("Name", kTypeString)}, tData),
    IndexedProperty("PropertyName", {Param("Index", kTypeInteger)}, kTypeString),
    IndexedProperty("PropertyValue", {Param("Index", kTypeInteger)}, tData),
};
// CountOperations does not count the IndexedProperty rows. The 9 rows therefore add only the 6
// Get/Set operations, so 13 + 6 = 19 entries, covering positions 13-18 per the banner. This
// matches the 6 passed in IRTTIClassInstance::Description below.
constexpr auto kClassInstanceSlots =
    PositionTable<kDataSlots.size() + CountOperations(kClassInstanceOps)>(kDataSlots, kClassInstanceOps);

// ---- IOCLAny (19-26, later 128-130) --------------------------------------------------------------------------
// On no value: oclIsDefined is false, and no value equals no value only.
util::Ref<IOCLAny> NoValueIsDefined(const util::Ref<IOCLAny>*) { return util::Ref<IOCLAny>(OCLBoolean(false)); }
// These fallbacks run only when the receiver holds no value, and args[0] is the single argument. A
// missing argument therefore compares equal, for example no value = no value is true, while no
// value = 5 is false.
util::Ref<IOCLAny> NoValueEquals(const util::Ref<IOCLAny>* args) {
  return util::Ref<IOCLAny>(OCLBoolean(!args[0]));
}
// This is the negation of NoValueEquals: the result is true exactly when the argument holds a
// value.
util::Ref<IOCLAny> NoValueDiffers(const util::Ref<IOCLAny>* args) {
  return util::Ref<IOCLAny>(OCLBoolean(static_cast<bool>(args[0])));
}
// No value is of no type and is not invalid: those tests answer false.
util::Ref<IOCLAny> NoValueIsFalse(const util::Ref<IOCLAny>*) { return util::Ref<IOCLAny>(OCLBoolean(false)); }

// The typed `=` and `<>` of an interface, with their results for no receiver.
template <class I>
constexpr TOperationDescription TypedEquals(const char* param, const TNativeTypeInfo& type) {
  // The static_cast picks the overload of _EQ_ taking I*, because &I::_EQ_ alone would also name
  // IOCLAny's comparison. It also keeps the thunk typed to the interface's own parameter. The
  // no-receiver answer is shared with IOCLAny's _EQ_ row, so typed and untyped comparisons agree
  // on a missing receiver.
  return AnsweringNoValue(Function("_EQ_", S, {Param(param, type)}, tBoolean, V<static_cast<Comparison<I>>(&I::_EQ_)>),
                          &NoValueEquals);
}
// This is the `<>` counterpart of TypedEquals, built the same way. Its fallback is NoValueDiffers.
template <class I>
constexpr TOperationDescription TypedDiffers(const char* param, const TNativeTypeInfo& type) {
  // The same cast selects I's own _NE_ rather than IOCLAny's, so the row's tBoolean result comes
  // from the typed comparison.
  return AnsweringNoValue(Function("_NE_", S, {Param(param, type)}, tBoolean, V<static_cast<Comparison<I>>(&I::_NE_)>),
                          &NoValueDiffers);
}

// There are eight operations, at positions 19-26 per the banner. Only oclIsDefined, _EQ_ and _NE_
// have an answer for a missing receiver; the other rows carry no AnsweringNoValue fallback.
// Display and GetunDefined have no thunk.
constexpr TOperationDescription kAnyOps[] = {
    Function("allInstances", S, {}, tSet, V<&IOCLAny::allInstances>),
    Function("Display", S, {}, kTypeString),
    Function("GetunDefined", H, {}, kTypeBoolean),
    AnsweringNoValue(Function("oclIsDefined", S, {}, tBoolean, V<&IOCLAny::oclIsDefined>), &NoValueIsDefined),
    Function("oclIsInState", S, {Param("statename", tString)}, tBoolean, V<&IOCLAny::oclIsInState>),
    Function("oclIsKindOf", S, {Param("typename", tString)}, tBoolean, V<&IOCLAny::oclIsKindOf>),
    AnsweringNoValue(Function("_EQ_", S, {Param("o", tAny)}, tBoolean, V<&IOCLAny::_EQ_>), &NoValueEquals),
    AnsweringNoValue(Function("_NE_", S, {Param("o", tAny)}, tBoolean, V<&IOCLAny::_NE_>), &NoValueDiffers),
};
// These rows are kept apart from kAnyOps and passed separately to PositionTable and to
// IOCLAny::Description. Per the banner they sit at 128-130 instead of directly after position 26.
// oclAsType has no fallback, while the two tests answer false on a missing receiver.
constexpr TOperationDescription kAnyLaterOps[] = {
    AnsweringNoValue(Function("oclIsTypeOf", S, {Param("typename", tString)}, tBoolean, V<&IOCLAny::oclIsTypeOf>),
                     &NoValueIsFalse),
    Function("oclAsType", S, {Param("typename", tString)}, tAny, V<&IOCLAny::oclAsType>),
    AnsweringNoValue(Function("oclIsInvalid", S, {}, tBoolean, V<&IOCLAny::oclIsInvalid>), &NoValueIsFalse),
};
// PositionCount, not a plain size sum, gives the length here because of the later rows. Derived
// interfaces still start their own rows at 27 per their banners, below the later positions.
constexpr auto kAnySlots =
    PositionTable<PositionCount(kClassInstanceSlots, CountOperations(kAnyOps), std::size(kAnyLaterOps))>(
        kClassInstanceSlots, kAnyOps, kAnyLaterOps);

// ---- IOCLBoolean (27-37) ----------------------------------------------------------------------
constexpr TOperationDescription kBooleanOps[] = {
    Function("GetasBoolean", H, {}, kTypeBoolean),
    Function("GetasExtendedBoolean", H, {}, kTypeExtendedBoolean),
    Function("implies", S, {Param("rhs", tBoolean)}, tBoolean, V<&IOCLBoolean::implies>),
    Procedure("SetasBoolean", H, {Param("Value", kTypeBoolean)}),
    Procedure("SetasExtendedBoolean", H, {Param("Value", kTypeExtendedBoolean)}),
    Function("_AND_", S, {Param("rhs", tBoolean)}, tBoolean, V<&IOCLBoolean::_AND_>),
    TypedEquals<IOCLBoolean>("rhs", tBoolean),
    TypedDiffers<IOCLBoolean>("rhs", tBoolean),
    Function("_NOT_", S, {}, tBoolean, V<&IOCLBoolean::_NOT_>),
    Function("_OR_", S, {Param("rhs", tBoolean)}, tBoolean, V<&IOCLBoolean::_OR_>),
    Function("_XOR_", S, {Param("rhs", tBoolean)}, tBoolean, V<&IOCLBoolean::_XOR_>),
};
// Eleven operations at 27-37, taken in row order. The typed comparisons sit at their place in this
// order, not at IOCLAny's _EQ_/_NE_ positions.
constexpr auto kBooleanSlots = PositionTable<PositionCount(kAnySlots, CountOperations(kBooleanOps))>(kAnySlots, kBooleanOps);

// ---- IOCLReal (27-46) -------------------------------------------------------------------------
constexpr TOperationDescription kRealOps[] = {
    Function("abs", S, {}, tReal, V<&IOCLReal::abs>),
    Function("floor", S, {}, tReal, V<&IOCLReal::floor>),
    Function("GetasExtended", H, {}, kTypeExtended),
    Function("max", S, {Param("rhs", tReal)}, tReal, V<&IOCLReal::max>),
    Function("min", S, {Param("rhs", tReal)}, tReal, V<&IOCLReal::min>),
    Function("round", S, {}, tReal, V<&IOCLReal::round>),
    Procedure("SetasExtended", H, {Param("Value", kTypeExtended)}),
    Function("toChar", S, {}, tString, V<&IOCLReal::toChar>),
    Function("toCharFormat", S, {Param("decimalPlaces", tInteger)}, tString, V<&IOCLReal::toCharFormat>),
    Function("_ADD_", S, {Param("rhs", tReal)}, tReal, V<&IOCLReal::_ADD_>),
    Function("_DIVIDE_", S, {Param("rhs", tReal)}, tReal, V<&IOCLReal::_DIVIDE_>),
    TypedEquals<IOCLReal>("rhs", tReal),
    Function("_GE_", S, {Param("rhs", tReal)}, tBoolean, V<&IOCLReal::_GE_>),
    Function("_GT_", S, {Param("rhs", tReal)}, tBoolean, V<&IOCLReal::_GT_>),
    Function("_LE_", S, {Param("rhs", tReal)}, tBoolean, V<&IOCLReal::_LE_>),
    Function("_LT_", S, {Param("rhs", tReal)}, tBoolean, V<&IOCLReal::_LT_>),
    Function("_MULTIPLY_", S, {Param("rhs", tReal)}, tReal, V<&IOCLReal::_MULTIPLY_>),
    Function("_NEGATE_", S, {}, tReal, V<&IOCLReal::_NEGATE_>),
    TypedDiffers<IOCLReal>("rhs", tReal),
    Function("_SUBTRACT_", S, {Param("rhs", tReal)}, tReal, V<&IOCLReal::_SUBTRACT_>),
};
// IOCLReal also builds on kAnySlots, so its rows reuse positions 27-46, the same range IOCLBoolean
// and IOCLString use. Positions are therefore only meaningful together with the interface being
// called.
constexpr auto kRealSlots = PositionTable<PositionCount(kAnySlots, CountOperations(kRealOps))>(kAnySlots, kRealOps);

// ---- IOCLInteger (47-58) ----------------------------------------------------------------------
constexpr TOperationDescription kIntegerOps[] = {
    Function("abs", S, {}, tInteger, V<&IOCLInteger::Integer_abs>),
    Function("GetasInt64", H, {}, kTypeInt64),
    Function("max", S, {Param("rhs", tInteger)}, tInteger, V<&IOCLInteger::Integer_max>),
    Function("min", S, {Param("rhs", tInteger)}, tInteger, V<&IOCLInteger::Integer_min>),
    Procedure("SetasInt64", H, {Param("Value", kTypeInt64)}),
    Function("toChar", S, {}, tString, V<&IOCLInteger::Integer_toChar>),
    Function("_ADD_", S, {Param("rhs", tInteger)}, tInteger, V<&IOCLInteger::Integer_ADD_>),
    Function("_DIV_", S, {Param("rhs", tInteger)}, tInteger, V<&IOCLInteger::_DIV_>),
    Function("_MOD_", S, {Param("rhs", tInteger)}, tInteger, V<&IOCLInteger::_MOD_>),
    Function("_MULTIPLY_", S, {Param("rhs", tInteger)}, tInteger, V<&IOCLInteger::Integer_MULTIPLY_>),
    Function("_NEGATE_", S, {}, tInteger, V<&IOCLInteger::Integer_NEGATE_>),
    Function("_SUBTRACT_", S, {Param("rhs", tInteger)}, tInteger, V<&IOCLInteger::Integer_SUBTRACT_>),
};
// IOCLInteger builds on kRealSlots, not kAnySlots, so its 12 rows follow Real's and land at 47-58.
// Its abs, max, min and others are separate rows at new positions; their member names carry an
// Integer_ prefix.
constexpr auto kIntegerSlots =
    PositionTable<PositionCount(kRealSlots, CountOperations(kIntegerOps))>(kRealSlots, kIntegerOps);

// ---- IOCLString (27-54) -----------------------------------------------------------------------
constexpr TOperationDescription kStringOps[] = {
    Function("concat", S, {Param("rhs", tString)}, tString, V<&IOCLString::concat>),
    Function("GetasString", H, {}, kTypeString),
    Function("lpad", S, {Param("size", tInteger), Param("padChar", tString)}, tString, V<&IOCLString::lpad>),
    Function("ltrim", S, {Param("trimChars", tString)}, tString, V<&IOCLString::ltrim>),
    Function("replace", S, {Param("replaceThis", tString), Param("withThis", tString)}, tString,
             V<&IOCLString::replace>),
    Function("rpad", S, {Param("size", tInteger), Param("padChar", tString)}, tString, V<&IOCLString::rpad>),
    Function("rtrim", S, {Param("trimChars", tString)}, tString, V<&IOCLString::rtrim>),
    Procedure("SetasString", H, {Param("Value", kTypeString)}),
    Function("size", S, {}, tInteger, V<&IOCLString::size>),
    Function("substring", S, {Param("lower", tInteger), Param("upper", tInteger)}, tString,
             V<&IOCLString::substring>),
    Function("toInteger", S, {}, tInteger, V<&IOCLString::toInteger>),
    Function("toLower", S, {}, tString, V<&IOCLString::toLower>),
    Function("toReal", S, {}, tReal, V<&IOCLString::toReal>),
    Function("toUpper", S, {}, tString, V<&IOCLString::toUpper>),
    TypedEquals<IOCLString>("rhs", tString),
    TypedDiffers<IOCLString>("rhs", tString),
    // appended after the operations above, so no position moves
    Function("_LT_", S, {Param("rhs", tString)}, tBoolean, V<&IOCLString::_LT_>),
    Function("_LE_", S, {Param("rhs", tString)}, tBoolean, V<&IOCLString::_LE_>),
    Function("_GT_", S, {Param("rhs", tString)}, tBoolean, V<&IOCLString::_GT_>),
    Function("_GE_", S, {Param("rhs", tString)}, tBoolean, V<&IOCLString::_GE_>),
    Function("_ADD_", S, {Param("rhs", tString)}, tString, V<&IOCLString::_ADD_>),
    Function("indexOf", S, {Param("s", tString)}, tInteger, V<&IOCLString::indexOf>),
    Function("at", S, {Param("i", tInteger)}, tString, V<&IOCLString::at>),
    Function("characters", S, {}, tSequence, V<&IOCLString::characters>),
    Function("startsWith", S, {Param("s", tString)}, tBoolean, V<&IOCLString::startsWith>),
    Function("endsWith", S, {Param("s", tString)}, tBoolean, V<&IOCLString::endsWith>),
    Function("trim", S, {}, tString, V<&IOCLString::trim>),
    Function("equalsIgnoreCase", S, {Param("s", tString)}, tBoolean, V<&IOCLString::equalsIgnoreCase>),
};
// There are 16 original rows plus 12 appended ones, 28 in all, matching the 28 given in
// IOCLString::Description and the banner's 27-54.
constexpr auto kStringSlots = PositionTable<PositionCount(kAnySlots, CountOperations(kStringOps))>(kAnySlots, kStringOps);

// ---- IOCLCollection (27-47, later 131-142) -------------------------------------------------------------------
constexpr TOperationDescription kCollectionOps[] = {
    Procedure("Add", H, {Param("Value", tAny)}, V<&IOCLCollection::Add>),
    Function("excludes", S, {Param("o", tAny)}, tBoolean, V<&IOCLCollection::excludes>),
    Function("excludesAll", S, {Param("o", tCollection)}, tBoolean, V<&IOCLCollection::excludesAll>),
    Function("FastIterator", H, {}, tFastIterator),
    Function("includes", S, {Param("o", tAny)}, tBoolean, V<&IOCLCollection::includes>),
    Function("includesAll", S, {Param("o", tCollection)}, tBoolean, V<&IOCLCollection::includesAll>),
    Function("_COLLECTOP_exists", S, {Param("e", tAny)}, tBoolean, V<&IOCLCollection::_COLLECTOP_exists>),
    Function("_COLLECTOP_forAll", S, {Param("e", tAny)}, tBoolean, V<&IOCLCollection::_COLLECTOP_forAll>),
    Function("GetCount", H, {}, kTypeInteger),
    Function("GetItems", H, {Param("Index", kTypeInteger)}, tAny),
    Function("isEmpty", S, {}, tBoolean, V<&IOCLCollection::isEmpty>),
    Procedure("iterate", H,
              {Param("element", tAny, kParamVar), Param("accumulator", tAny, kParamVar),
               Param("thunk_addr", kTypeInteger), Param("vm", kTypeExecutor)}),
    Function("Iterator", S, {Param("stable", kTypeBoolean)}, tIterator),
    Function("notEmpty", S, {}, tBoolean, V<&IOCLCollection::notEmpty>),
    Procedure("SetCount", H, {Param("Value", kTypeInteger)}),
    Procedure("SetItems", H, {Param("Index", kTypeInteger), Param("Value", tAny)}),
    Function("size", S, {}, tInteger, V<&IOCLCollection::size>),
    Function("sum", S, {}, tReal, V<&IOCLCollection::sum>),
    Function("_count_", S, {Param("o", tAny)}, tInteger, V<&IOCLCollection::_count_>),
    TypedEquals<IOCLCollection>("o", tCollection),
    TypedDiffers<IOCLCollection>("o", tCollection),
    IndexedProperty("Items", {Param("Index", kTypeInteger)}, tAny),
};
// The iterators run by the VM (inline code per element): no thunk, never called by position.
constexpr TOperationDescription InlineIterator(const char* name, const TNativeTypeInfo& result) {
  // An inline-iterator row has a name, one tAny parameter and a result type, but no thunk and no
  // no-value fallback.
  return Function(name, S, {Param("e", tAny)}, result);
}

// There are thirteen rows: seven with thunks, and six inline iterators created through
// InlineIterator. Like IOCLAny's later rows, they are handed to PositionTable and to the
// description separately from kCollectionOps.
constexpr TOperationDescription kCollectionLaterOps[] = {
    Function("count", S, {Param("o", tAny)}, tInteger, V<&IOCLCollection::count>),
    Function("asSet", S, {}, tSet, V<&IOCLCollection::asSet>),
    Function("asBag", S, {}, tBag, V<&IOCLCollection::asBag>),
    Function("asSequence", S, {}, tSequence, V<&IOCLCollection::asSequence>),
    Function("max", S, {}, tAny, V<&IOCLCollection::max>),
    Function("min", S, {}, tAny, V<&IOCLCollection::min>),
    InlineIterator("_COLLECTOP_any", tAny),
    InlineIterator("_COLLECTOP_one", tBoolean),
    InlineIterator("_COLLECTOP_isUnique", tBoolean),
    InlineIterator("_COLLECTOP_sortedBy", tSequence),
    InlineIterator("_COLLECTOP_collectNested", tBag),
    InlineIterator("_COLLECTOP_closure", tSet),
    Function("product", S, {Param("c2", tCollection)}, tSet, V<&IOCLCollection::product>),
};
// kCollectionOps has 22 rows; excluding the Items indexed property leaves 21 operations at 27-47,
// which matches the 21 in IOCLCollection::Description. The later rows are placed per the banner at
// 131-142, after IOCLAny's later positions.
constexpr auto kCollectionSlots =
    PositionTable<PositionCount(kAnySlots, CountOperations(kCollectionOps), std::size(kCollectionLaterOps))>(
        kAnySlots, kCollectionOps, kCollectionLaterOps);

// ---- IOCLSet (48-59) --------------------------------------------------------------------------
constexpr TOperationDescription kSetOps[] = {
    Function("_COLLECTOP_select", S, {Param("e", tAny)}, tSet, V<&IOCLSet::Set_COLLECTOP_select>),
    Function("_COLLECTOP_reject", S, {Param("e", tAny)}, tSet, V<&IOCLSet::Set_COLLECTOP_reject>),
    Function("including", S, {Param("e", tAny)}, tSet, V<&IOCLSet::Set_including>),
    Function("excluding", S, {Param("e", tAny)}, tSet, V<&IOCLSet::Set_excluding>),
    Function("flatten", S, {}, tSet, V<&IOCLSet::Set_flatten>),
    Function("union", S, {Param("b", tBag)}, tBag, V<&IOCLSet::Set_unionBag>),
    Function("union", S, {Param("s", tSet)}, tSet, V<&IOCLSet::Set_unionSet>),
    // a Set's intersection with a Bag is a Set (its elements are those of the Set)
    Function("intersection", S, {Param("b", tBag)}, tSet, V<&IOCLSet::Set_intersectionBag>),
    Function("intersection", S, {Param("s", tSet)}, tSet, V<&IOCLSet::Set_intersectionSet>),
    Function("symmetricDifference", S, {Param("s", tSet)}, tSet, V<&IOCLSet::Set_symmetricDifference>),
    Function("_COLLECTOP_collect", S, {Param("e", tAny)}, tBag, V<&IOCLSet::Set_COLLECTOP_collect>),
    // appended after the operations above, so no position moves
    Function("_SUBTRACT_", S, {Param("s", tSet)}, tSet, V<&IOCLSet::Set_SUBTRACT_>),
};
// IOCLSet builds on kCollectionSlots, so its 12 rows start at 48. The two union rows and the two
// intersection rows share a name and differ only in parameter type. Each has its own position and
// its own member function.
constexpr auto kSetSlots = PositionTable<PositionCount(kCollectionSlots, CountOperations(kSetOps))>(kCollectionSlots, kSetOps);

// ---- IOCLBag (48-58) --------------------------------------------------------------------------
constexpr TOperationDescription kBagOps[] = {
    Function("excluding", S, {Param("e", tAny)}, tBag, V<&IOCLBag::Bag_excluding>),
    Function("flatten", S, {}, tBag, V<&IOCLBag::Bag_flatten>),
    Function("including", S, {Param("e", tAny)}, tBag, V<&IOCLBag::Bag_including>),
    Function("insertAt", S, {Param("i", tInteger), Param("o", tAny)}, tBag, V<&IOCLBag::Bag_insertAt>),
    Function("intersection", S, {Param("s", tSet)}, tBag, V<&IOCLBag::Bag_intersectionSet>),
    Function("intersection", S, {Param("b", tBag)}, tBag, V<&IOCLBag::Bag_intersectionBag>),
    Function("union", S, {Param("s", tSet)}, tBag, V<&IOCLBag::Bag_unionSet>),
    Function("union", S, {Param("b", tBag)}, tBag, V<&IOCLBag::Bag_unionBag>),
    Function("_COLLECTOP_reject", S, {Param("e", tAny)}, tBag, V<&IOCLBag::Bag_COLLECTOP_reject>),
    Function("_COLLECTOP_select", S, {Param("e", tAny)}, tBag, V<&IOCLBag::Bag_COLLECTOP_select>),
    Function("_COLLECTOP_collect", S, {Param("e", tAny)}, tBag, V<&IOCLBag::Bag_COLLECTOP_collect>),
};
// IOCLBag also starts at 48, so Bag and Set rows at the same position are different operations.
// Here intersection with a Set yields a Bag, unlike Set's intersection with a Bag, which yields a
// Set.
constexpr auto kBagSlots = PositionTable<PositionCount(kCollectionSlots, CountOperations(kBagOps))>(kCollectionSlots, kBagOps);

// ---- IOCLSequence (48-63) ---------------------------------------------------------------------
constexpr TOperationDescription kSequenceOps[] = {
    Function("append", S, {Param("o", tAny)}, tSequence, V<&IOCLSequence::Sequence_append>),
    Function("prepend", S, {Param("o", tAny)}, tSequence, V<&IOCLSequence::Sequence_prepend>),
    Function("at", S, {Param("i", tInteger)}, tAny, V<&IOCLSequence::Sequence_at>),
    Function("subSequence", S, {Param("lower", tInteger), Param("upper", tInteger)}, tSequence,
             V<&IOCLSequence::Sequence_subSequence>),
    Function("excluding", S, {Param("e", tAny)}, tSequence, V<&IOCLSequence::Sequence_excluding>),
    Function("first", S, {}, tAny, V<&IOCLSequence::Sequence_first>),
    Function("last", S, {}, tAny, V<&IOCLSequence::Sequence_last>),
    Function("flatten", S, {}, tSequence, V<&IOCLSequence::Sequence_flatten>),
    Function("including", S, {Param("e", tAny)}, tSequence, V<&IOCLSequence::Sequence_including>),
    Function("indexOf", S, {Param("o", tAny)}, tInteger, V<&IOCLSequence::Sequence_indexOf>),
    Function("union", S, {Param("b", tSequence)}, tSequence, V<&IOCLSequence::Sequence_union>),
    Function("_COLLECTOP_collect", S, {Param("e", tAny)}, tSequence, V<&IOCLSequence::Sequence_COLLECTOP_collect>),
    Function("_COLLECTOP_reject", S, {Param("e", tAny)}, tSequence, V<&IOCLSequence::Sequence_COLLECTOP_reject>),
    Function("_COLLECTOP_select", S, {Param("e", tAny)}, tSequence, V<&IOCLSequence::Sequence_COLLECTOP_select>),
    // appended after the operations above, so no position moves
    Function("reverse", S, {}, tSequence, V<&IOCLSequence::Sequence_reverse>),
    Function("insertAt", S, {Param("i", tInteger), Param("o", tAny)}, tSequence, V<&IOCLSequence::Sequence_insertAt>),
};
// There are 14 original rows and 2 appended ones, 16 in all, at 48-63, matching
// IOCLSequence::Description.
constexpr auto kSequenceSlots =
    PositionTable<PositionCount(kCollectionSlots, CountOperations(kSequenceOps))>(kCollectionSlots, kSequenceOps);

// ---- IOCLIterator (27-33) ---------------------------------------------------------------------
constexpr TOperationDescription kIteratorOps[] = {
    Function("at_end", H, {}, kTypeBoolean),
    Function("get_element", S, {}, tAny, V<&IOCLIterator::get_element>),
    Function("get_next_element", H, {Param("TheElement", tAny, kParamOut)}, kTypeBoolean),
    Function("is_stable", S, {}, tBoolean, V<&IOCLIterator::is_stable>),
    Procedure("next_position", H, {}, V<&IOCLIterator::next_position>),
    Procedure("replace_element", H, {Param("AElement", tAny)}, V<&IOCLIterator::replace_element>),
    Procedure("reset", H, {}, V<&IOCLIterator::reset>),
};
// IOCLIterator derives from IOCLAny's slots, so its 7 rows take 27-33. get_next_element's
// parameter is passed with kParamOut; the Collection iterate row uses kParamVar for its element
// and accumulator.
constexpr auto kIteratorSlots =
    PositionTable<PositionCount(kAnySlots, CountOperations(kIteratorOps))>(kAnySlots, kIteratorOps);

// ---- IFastIterator (3-4) ----------------------------------------------------------------------
constexpr TOperationDescription kFastIteratorOps[] = {
    Function("Current", H, {}, tAny),
    Function("Next", H, {}, kTypeBoolean),
};
// IFastIterator builds directly on the three empty base positions, not on IOCLAny's table, so its
// two rows sit at 3-4. Its description names kIInterfaceDescription as parent to match.
constexpr auto kFastIteratorSlots =
    PositionTable<kIInterfaceSlots.size() + CountOperations(kFastIteratorOps)>(kIInterfaceSlots, kFastIteratorOps);

// ---- IOCLCollectionData (13-18) ---------------------------------------------------------------
constexpr TOperationDescription kCollectionDataOps[] = {
    Procedure("AddDataItem", H, {Param("Value", tData)}),
    Function("AddNewMember", H, {}, tData),
    Function("GetCount", H, {}, kTypeInteger),
    Function("GetDataItem", H, {Param("Index", kTypeInteger)}, tData),
    Procedure("SetCount", H, {Param("Value", kTypeInteger)}),
    Procedure("SetDataItem", H, {Param("Index", kTypeInteger), Param("Value", tData)}),
};
// Like IRTTIClassInstance, this table extends kDataSlots, so its 6 rows occupy 13-18. Those are
// the same positions ClassInstance uses, for different operations.
constexpr auto kCollectionDataSlots =
    PositionTable<kDataSlots.size() + CountOperations(kCollectionDataOps)>(kDataSlots, kCollectionDataOps);

// The type info points back at its own description. Each Description below passes itself here,
// which works because only its address is taken.
constexpr TNativeTypeInfo InterfaceType(const char* name, const TInterfaceDescription& intf) {
  return TNativeTypeInfo{TNativeKind::Interface, name, &intf};
}

}  // namespace

// constinit requires these objects to be constant-initialized. Their tables are therefore filled
// before any dynamic initializer in another translation unit reads them. This root has no parent
// and no rows, and the 3 matches the three empty positions in kIInterfaceSlots.
constinit const TInterfaceDescription kIInterfaceDescription{
    "IInterface", nullptr, util::IInterface::IID, 3, false, {}, kIInterfaceSlots,
    InterfaceType("IInterface", kIInterfaceDescription)};
// It declares 0 operations and reuses kIInterfaceSlots, so it adds no positions. IRTTIData, its
// child, still starts at position 3.
constinit const TInterfaceDescription kIInvokableDescription{
    "IInvokable", &kIInterfaceDescription, util::Guid{}, 0, false, {}, kIInterfaceSlots,
    InterfaceType("IInvokable", kIInvokableDescription)};

// The 10 here equals the rows of kDataOps, and kDataSlots is the position table built from them.
// Every Description below follows this pattern: name, parent, IID, operation count, flag, rows,
// position table, and its own type info.
constinit const TInterfaceDescription IRTTIData::Description{
    "IRTTIData", &kIInvokableDescription, IID, 10, true, kDataOps, kDataSlots,
    InterfaceType("IRTTIData", IRTTIData::Description)};
// The count is 6, not 9, because the three IndexedProperty rows are not operations.
constinit const TInterfaceDescription IRTTIClassInstance::Description{
    "IRTTIClassInstance", &IRTTIData::Description, IID, 6, true, kClassInstanceOps, kClassInstanceSlots,
    InterfaceType("IRTTIClassInstance", IRTTIClassInstance::Description)};
// IOCLAny is the only description besides IOCLCollection that also receives a later-rows table as
// its final argument.
constinit const TInterfaceDescription IOCLAny::Description{
    "IOCLAny", &IRTTIClassInstance::Description, IID, 8, true, kAnyOps, kAnySlots,
    InterfaceType("IOCLAny", IOCLAny::Description), kAnyLaterOps};
constinit const TInterfaceDescription IOCLBoolean::Description{
    "IOCLBoolean", &IOCLAny::Description, IID, 11, true, kBooleanOps, kBooleanSlots,
    InterfaceType("IOCLBoolean", IOCLBoolean::Description)};
constinit const TInterfaceDescription IOCLReal::Description{
    "IOCLReal", &IOCLAny::Description, IID, 20, true, kRealOps, kRealSlots,
    InterfaceType("IOCLReal", IOCLReal::Description)};
// The parent is IOCLReal, which matches kIntegerSlots being built on kRealSlots.
constinit const TInterfaceDescription IOCLInteger::Description{
    "IOCLInteger", &IOCLReal::Description, IID, 12, true, kIntegerOps, kIntegerSlots,
    InterfaceType("IOCLInteger", IOCLInteger::Description)};
constinit const TInterfaceDescription IOCLString::Description{
    "IOCLString", &IOCLAny::Description, IID, 28, true, kStringOps, kStringSlots,
    InterfaceType("IOCLString", IOCLString::Description)};
// The count of 21 omits both the Items indexed property and the later rows, which are passed
// separately as kCollectionLaterOps.
constinit const TInterfaceDescription IOCLCollection::Description{
    "IOCLCollection", &IOCLAny::Description, IID, 21, true, kCollectionOps, kCollectionSlots,
    InterfaceType("IOCLCollection", IOCLCollection::Description), kCollectionLaterOps};
constinit const TInterfaceDescription IOCLSet::Description{
    "IOCLSet", &IOCLCollection::Description, IID, 12, true, kSetOps, kSetSlots,
    InterfaceType("IOCLSet", IOCLSet::Description)};
constinit const TInterfaceDescription IOCLBag::Description{
    "IOCLBag", &IOCLCollection::Description, IID, 11, true, kBagOps, kBagSlots,
    InterfaceType("IOCLBag", IOCLBag::Description)};
constinit const TInterfaceDescription IOCLSequence::Description{
    "IOCLSequence", &IOCLCollection::Description, IID, 16, true, kSequenceOps, kSequenceSlots,
    InterfaceType("IOCLSequence", IOCLSequence::Description)};
// IOCLTuple has zero operations of its own and reuses kAnySlots unchanged. It therefore exposes
// exactly IOCLAny's positions.
constinit const TInterfaceDescription IOCLTuple::Description{
    "IOCLTuple", &IOCLAny::Description, IID, 0, true, {}, kAnySlots,
    InterfaceType("IOCLTuple", IOCLTuple::Description)};
constinit const TInterfaceDescription IOCLIterator::Description{
    "IOCLIterator", &IOCLAny::Description, IID, 7, true, kIteratorOps, kIteratorSlots,
    InterfaceType("IOCLIterator", IOCLIterator::Description)};
// The parent is the root description, not IOCLAny, consistent with kFastIteratorSlots starting at
// position 3.
constinit const TInterfaceDescription IFastIterator::Description{
    "IFastIterator", &kIInterfaceDescription, IID, 2, true, kFastIteratorOps, kFastIteratorSlots,
    InterfaceType("IFastIterator", IFastIterator::Description)};
// The parent is IRTTIData, matching kCollectionDataSlots being built on kDataSlots.
constinit const TInterfaceDescription IOCLCollectionData::Description{
    "IOCLCollectionData", &IRTTIData::Description, IID, 6, true, kCollectionDataOps, kCollectionDataSlots,
    InterfaceType("IOCLCollectionData", IOCLCollectionData::Description)};

}  // namespace gello
