// ElementList: TRTTIElementList, the named element list used throughout the model, and its stack form.
//
// Entries are (key, element) pairs; the key is the element's name when the entry was made and
// never changes afterwards (SetItem keeps it). Keys compare case-sensitively. An unsorted list
// keeps insertion order; a sorted list keeps its entries in collation order (letters compare
// without regard to case first, a lower-case letter before its upper-case form on a tie; other
// characters sort before digits, digits before letters) and looks keys up by binary search,
// answering the lowest index among equal keys. A new entry of a sorted list goes before the
// entries with an equal key.
//
// Adding to a sorted list does not move the entries: a new entry starts a run of its own, and
// runs merge when the newer is as long as the older (each entry takes part in a logarithmic
// number of merges). Lookups by name search the runs; whatever answers or takes an index first
// merges the runs into one (settles the list).
//
// Each entry holds one reference to its element. Clear calls ClearReferences on every element
// (breaking the cycles they take part in); destroying a list only releases its entries.
#pragma once

#include "gello/model/Interfaces.h"

#include <cstdint>
#include <string>
#include <vector>

namespace gello {

class TRTTIElementList : public util::RefCounted,
                         public virtual IRTTIElementList,
                         public virtual IRTTIJSONPersist,
                         public virtual IRTTIXMLPersist {
public:
  TRTTIElementList() = default;
  static util::Ref<TRTTIElementList> Create();
  // A new list sorted or not.
  static util::Ref<TRTTIElementList> Create(bool sorted);

  bool QueryInterface(const util::Guid& iid, void** object) override;

  // Virtual operations in slot order.
  void Clear() override;
  std::string AsText(std::uint8_t style, bool full, const std::string& separator, int indent) override;
  void LoadFromXML(xml::TXMLNode* node, IRTTIGlobals* globals) override;
  void ResolveAll(IRTTIScope* scope) override;
  void SaveToXML(xml::TXMLNode* node) override;
  util::Ref<json::IJSONValue> SaveToJSON() override;
  void LoadFromJSON(json::IJSONValue* value) override;

  // Class-level: `list` unchanged for an absent node; otherwise `list` (or a new list when
  // null) loaded from the node.
  static util::Ref<IRTTIElementList> LoadListFromXML(IRTTIElementList* list, xml::TXMLNode* node,
                                                     IRTTIGlobals* globals);

  // The rest of IRTTIElementList.
  int Add(IRTTIElement* element) override;
  void Delete(int index) override;
  bool Contains(IRTTIElement* element) override;
  int Count() override;
  util::Ref<IRTTIElement> Find(const std::string& name) override;
  util::Ref<IRTTIElement> FindByXMIID(const std::string& id) override;
  util::Ref<IRTTIElement> GetItem(int index) override;
  bool GetMergeByName() override { return mergeByName_; }
  bool GetSorted() override { return sorted_; }
  void AddAll(IRTTIElementList* list) override;
  void AddUnique(IRTTIElement* element) override;
  int IndexOfName(const std::string& name) override;
  int IndexOf(IRTTIElement* element) override;
  void Insert(int index, IRTTIElement* element) override;
  util::Ref<IRTTIElementList> Filter(const std::string& name) override;
  void Put(const std::string& name, IRTTIElement* element) override;
  void SetItem(int index, IRTTIElement* element) override;
  void SetMergeByName(bool mergeByName) override { mergeByName_ = mergeByName; }
  void SetSorted(bool sorted) override;
  void Sort() override;

  // The key of entry `index` (the element's name when it was added).
  const std::string& KeyAt(int index);
  // Room for `count` entries in all, so that adding up to there does not move the entries.
  void Reserve(int count) { entries_.reserve(std::size_t(count > 0 ? count : 0)); }
  // How many entries merges of a sorted list's runs have moved since the list was made.
  std::size_t MovedEntries() const { return movedEntries_; }

private:
  struct Entry {
    std::string key;
    util::Ref<IRTTIElement> element;
  };
  using EntryLess = int (*)(const Entry& a, const Entry& b);
  using Run = std::vector<Entry>;

  void CheckIndex(int index, bool allowEnd) const;
  // Binary search over the keys of a sorted list: the lowest index whose key is not below
  // `name`; `found` tells whether that key equals `name`.
  int SearchSorted(const std::string& name, bool& found);
  void QuickSort(int left, int right, EntryLess compare);
  // A sorted list's new entry: its index once settled; it goes into a run of its own.
  int AddToRuns(Entry entry);
  // The run the newest merges into: the one before it, or entries_.
  Run& RunBeforeNewest();
  void MergeNewestRun();
  // Every entry in list order: the runs merged into entries_.
  std::vector<Entry>& Settled();

  std::vector<Entry> entries_;
  // Sorted lists only: the entries added since the list was last settled, in runs ordered by
  // collation with equal keys newest first; each run is newer and shorter than the one before
  // it, entries_ being the oldest.
  std::vector<Run> runs_;
  std::size_t runEntries_ = 0;
  std::size_t movedEntries_ = 0;
  bool sorted_ = false;
  bool mergeByName_ = false;
};

class TRTTIElementStack : public TRTTIElementList, public virtual IRTTIElementStack {
public:
  TRTTIElementStack() = default;
  static util::Ref<TRTTIElementStack> Create();

  bool QueryInterface(const util::Guid& iid, void** object) override;

  bool IsEmpty() override { return Count() == 0; }
  util::Ref<IRTTIElement> Pop() override;
  void Push(IRTTIElement* element) override { Add(element); }
  util::Ref<IRTTIElement> Top() override;
  void SetTop(IRTTIElement* element) override;
};

}  // namespace gello
