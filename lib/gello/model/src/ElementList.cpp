// ElementList: entries, lookups (linear or binary), the quicksort and the stack of TRTTIElementList.
#include "gello/model/ElementList.h"

#include "ModelText.h"
#include "util/Exception.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <utility>

namespace gello {

namespace {

// Collation classes: other characters, then digits, then letters (ASCII; other bytes are "other").
constexpr bool IsAsciiDigit(unsigned c) { return c >= '0' && c <= '9'; }
constexpr bool IsAsciiLower(unsigned c) { return c >= 'a' && c <= 'z'; }
constexpr bool IsAsciiUpper(unsigned c) { return c >= 'A' && c <= 'Z'; }

// The key of a character: its class times 256 plus the character in lower case. Sorted lists
// compare keys for every lookup and insertion, so they come from a table.
constexpr std::array<std::uint16_t, 256> MakeCollationKeys() {
  std::array<std::uint16_t, 256> keys{};
  for (unsigned c = 0; c < 256; ++c) {
    unsigned collationClass = IsAsciiDigit(c) ? 1 : (IsAsciiLower(c) || IsAsciiUpper(c)) ? 2 : 0;
    unsigned lower = IsAsciiUpper(c) ? c - 'A' + 'a' : c;
    keys[c] = std::uint16_t(collationClass * 256 + lower);
  }
  return keys;
}
constexpr std::array<std::uint16_t, 256> kCollationKeys = MakeCollationKeys();

int CollationKey(char c) { return kCollationKeys[static_cast<unsigned char>(c)]; }

// Case-sensitive collation of keys: compared without regard to case first; on a tie the first
// difference in case decides, lower case first. Equal only when the texts are equal.
int CompareCollated(const std::string& a, const std::string& b) {
  std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    int ka = CollationKey(a[i]), kb = CollationKey(b[i]);
    if (ka != kb) return ka < kb ? -1 : 1;
  }
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  for (std::size_t i = 0; i < n; ++i)
    if (a[i] != b[i]) return IsAsciiLower(static_cast<unsigned char>(a[i])) ? -1 : 1;
  return 0;
}

bool CollatesBelow(const std::string& a, const std::string& b) { return CompareCollated(a, b) < 0; }

// The index of the first entry of a run in collation order whose key does not collate below `name`.
template <class Entries>
std::size_t FirstNotBelow(const Entries& entries, const std::string& name) {
  auto first = std::partition_point(entries.begin(), entries.end(),
                                    [&](const auto& entry) { return CollatesBelow(entry.key, name); });
  return std::size_t(first - entries.begin());
}

// The element of the first entry of a run keyed `name`, or null.
template <class Entries>
util::Ref<IRTTIElement> FindInRun(const Entries& entries, const std::string& name) {
  std::size_t index = FirstNotBelow(entries, name);
  return index < entries.size() && entries[index].key == name ? entries[index].element : util::Ref<IRTTIElement>();
}

}  // namespace

util::Ref<TRTTIElementList> TRTTIElementList::Create() { return util::MakeRef<TRTTIElementList>(); }

util::Ref<TRTTIElementList> TRTTIElementList::Create(bool sorted) {
  auto list = util::MakeRef<TRTTIElementList>();
  list->SetSorted(sorted);
  return list;
}

bool TRTTIElementList::QueryInterface(const util::Guid& iid, void** object) {
  return AnswerInterface<IRTTIElementList, IRTTIJSONPersist, IRTTIXMLPersist>(this, iid, object) ||
         RefCounted::QueryInterface(iid, object);
}

void TRTTIElementList::CheckIndex(int index, bool allowEnd) const {
  int limit = int(entries_.size()) + (allowEnd ? 1 : 0);
  if (index < 0 || index >= limit) throw util::Exception("List index out of bounds (" + std::to_string(index) + ")");
}

const std::string& TRTTIElementList::KeyAt(int index) {
  Settled();
  CheckIndex(index, false);
  return entries_[std::size_t(index)].key;
}

int TRTTIElementList::Add(IRTTIElement* element) {
  util::Assert(element != nullptr, "Adding null element to list");
  Entry entry{element->GetName(), util::Ref<IRTTIElement>(element)};
  // A key after the last one goes at the end: lists read from model files come in key order.
  if (!sorted_ || (runs_.empty() && (entries_.empty() || CollatesBelow(entries_.back().key, entry.key)))) {
    entries_.push_back(std::move(entry));
    return int(entries_.size()) - 1;
  }
  return AddToRuns(std::move(entry));
}

int TRTTIElementList::AddToRuns(Entry entry) {
  // Settled, the new entry comes after the entries of every run that collate below it, and
  // before those with an equal key.
  std::size_t index = FirstNotBelow(entries_, entry.key);
  for (const Run& run : runs_) index += FirstNotBelow(run, entry.key);
  runs_.emplace_back();
  runs_.back().push_back(std::move(entry));
  ++runEntries_;
  while (!runs_.empty() && runs_.back().size() >= RunBeforeNewest().size()) MergeNewestRun();
  return int(index);
}

TRTTIElementList::Run& TRTTIElementList::RunBeforeNewest() {
  return runs_.size() > 1 ? runs_[runs_.size() - 2] : entries_;
}

void TRTTIElementList::MergeNewestRun() {
  Run& newest = runs_.back();
  Run& into = RunBeforeNewest();
  Run merged;
  merged.reserve(into.size() + newest.size());
  // On equal keys the newer run's entries come first.
  std::merge(std::make_move_iterator(newest.begin()), std::make_move_iterator(newest.end()),
             std::make_move_iterator(into.begin()), std::make_move_iterator(into.end()), std::back_inserter(merged),
             [](const Entry& a, const Entry& b) { return CollatesBelow(a.key, b.key); });
  if (&into == &entries_) runEntries_ -= newest.size();
  movedEntries_ += merged.size();
  into = std::move(merged);
  runs_.pop_back();
}

std::vector<TRTTIElementList::Entry>& TRTTIElementList::Settled() {
  while (!runs_.empty()) MergeNewestRun();
  return entries_;
}

void TRTTIElementList::Clear() {
  Settled();
  // Entry by entry: the element first drops its own references, then the list releases it.
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    util::Ref<IRTTIElement> element = std::move(entries_[i].element);
    if (element) element->ClearReferences();
  }
  entries_.clear();
}

void TRTTIElementList::Delete(int index) {
  Settled();
  CheckIndex(index, false);
  Entry removed = std::move(entries_[std::size_t(index)]);
  entries_.erase(entries_.begin() + index);
}

bool TRTTIElementList::Contains(IRTTIElement* element) { return IndexOf(element) >= 0; }

int TRTTIElementList::Count() { return int(entries_.size() + runEntries_); }

// A sorted list answers from the newest run that holds the key: settled, its entry would come
// first among the equal keys.
util::Ref<IRTTIElement> TRTTIElementList::Find(const std::string& name) {
  if (!sorted_) {
    int index = IndexOfName(name);
    return index < 0 ? util::Ref<IRTTIElement>() : entries_[std::size_t(index)].element;
  }
  for (auto run = runs_.rbegin(); run != runs_.rend(); ++run)
    if (auto found = FindInRun(*run, name)) return found;
  return FindInRun(entries_, name);
}

util::Ref<IRTTIElement> TRTTIElementList::FindByXMIID(const std::string& id) {
  for (const Entry& entry : Settled())
    if (entry.element->GetXMIID() == id) return entry.element;
  return {};
}

util::Ref<IRTTIElement> TRTTIElementList::GetItem(int index) {
  Settled();
  CheckIndex(index, false);
  return entries_[std::size_t(index)].element;
}

void TRTTIElementList::AddAll(IRTTIElementList* list) {
  if (!list) return;
  for (int i = 0; i < list->Count(); ++i) AddUnique(list->GetItem(i).get());
}

void TRTTIElementList::AddUnique(IRTTIElement* element) {
  if (!Contains(element)) Add(element);
}

int TRTTIElementList::SearchSorted(const std::string& name, bool& found) {
  const std::vector<Entry>& entries = Settled();
  std::size_t index = FirstNotBelow(entries, name);
  found = index < entries.size() && entries[index].key == name;
  return int(index);
}

int TRTTIElementList::IndexOfName(const std::string& name) {
  if (sorted_) {
    bool found = false;
    int index = SearchSorted(name, found);
    return found ? index : -1;
  }
  for (std::size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i].key == name) return int(i);
  return -1;
}

int TRTTIElementList::IndexOf(IRTTIElement* element) {
  Settled();
  for (std::size_t i = 0; i < entries_.size(); ++i)
    if (SameObject(entries_[i].element.get(), element)) return int(i);
  return -1;
}

void TRTTIElementList::Insert(int index, IRTTIElement* element) {
  if (sorted_) throw util::Exception("Operation not allowed on sorted list");
  util::Assert(element != nullptr, "Adding null element to list");
  CheckIndex(index, true);
  entries_.insert(entries_.begin() + index, Entry{element->GetName(), util::Ref<IRTTIElement>(element)});
}

util::Ref<IRTTIElementList> TRTTIElementList::Filter(const std::string& name) {
  auto result = TRTTIElementList::Create();
  for (const Entry& entry : Settled())
    if (name.empty() || entry.element->GetName() == name) result->Add(entry.element.get());
  return result;
}

std::string TRTTIElementList::AsText(std::uint8_t style, bool full, const std::string& separator, int indent) {
  std::string text;
  Settled();
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    util::Ref<IRTTIElement> element = entries_[i].element;
    text += Blanks(indent) + element->AsText(style, full, indent) + separator;
  }
  return text;
}

void TRTTIElementList::ResolveAll(IRTTIScope* scope) {
  Settled();
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    util::Ref<IRTTIElement> element = entries_[i].element;
    element->Resolve(scope);
  }
}

void TRTTIElementList::Put(const std::string& name, IRTTIElement* element) {
  int index = IndexOfName(name);
  if (index < 0)
    Add(element);
  else
    SetItem(index, element);
}

void TRTTIElementList::SetItem(int index, IRTTIElement* element) {
  util::Assert(element != nullptr, "Adding null element to list");
  Settled();
  CheckIndex(index, false);
  entries_[std::size_t(index)].element = util::Ref<IRTTIElement>(element);
}

void TRTTIElementList::SetSorted(bool sorted) {
  Settled();
  if (sorted && !sorted_ && entries_.size() > 1)
    QuickSort(0, int(entries_.size()) - 1,
              [](const Entry& a, const Entry& b) { return CompareCollated(a.key, b.key); });
  sorted_ = sorted;
}

void TRTTIElementList::Sort() {
  if (sorted_ || entries_.empty()) return;
  QuickSort(0, int(entries_.size()) - 1,
            [](const Entry& a, const Entry& b) { return a.element->GetName().compare(b.element->GetName()); });
}

// The middle entry is the pivot; two indices move towards each other exchanging entries; the
// left part is sorted recursively, the right part by the loop.
void TRTTIElementList::QuickSort(int left, int right, EntryLess compare) {
  int i = 0;
  do {
    i = left;
    int j = right;
    int pivot = (left + right) / 2;
    do {
      while (compare(entries_[std::size_t(i)], entries_[std::size_t(pivot)]) < 0) ++i;
      while (compare(entries_[std::size_t(j)], entries_[std::size_t(pivot)]) > 0) --j;
      if (i <= j) {
        if (i != j) std::swap(entries_[std::size_t(i)], entries_[std::size_t(j)]);
        if (pivot == i)
          pivot = j;
        else if (pivot == j)
          pivot = i;
        ++i;
        --j;
      }
    } while (i <= j);
    if (left < j) QuickSort(left, j, compare);
    left = i;
  } while (i < right);
}

// The model is written as JSON but not read back from it.
void TRTTIElementList::LoadFromJSON(json::IJSONValue*) { FormatNotAvailable(kJSONFormat); }

// ---- stack ------------------------------------------------------------------------------------

util::Ref<TRTTIElementStack> TRTTIElementStack::Create() { return util::MakeRef<TRTTIElementStack>(); }

bool TRTTIElementStack::QueryInterface(const util::Guid& iid, void** object) {
  return AnswerInterface<IRTTIElementStack>(this, iid, object) || TRTTIElementList::QueryInterface(iid, object);
}

util::Ref<IRTTIElement> TRTTIElementStack::Pop() {
  if (IsEmpty()) throw util::Exception("trying to pop from empty element stack.");
  util::Ref<IRTTIElement> top = GetItem(Count() - 1);
  Delete(Count() - 1);
  return top;
}

util::Ref<IRTTIElement> TRTTIElementStack::Top() {
  if (IsEmpty()) throw util::Exception("trying to get top of empty element stack");
  return GetItem(Count() - 1);
}

void TRTTIElementStack::SetTop(IRTTIElement* element) {
  if (IsEmpty()) throw util::Exception("trying to set top of empty element stack");
  SetItem(Count() - 1, element);
}

}  // namespace gello
