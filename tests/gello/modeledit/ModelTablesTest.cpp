// ModelTablesTest: field lengths and kinds refuse a cell, and edits of a master row carry to its detail rows.
#include "gello/modeledit/ModelTables.h"

#include "MessageOf.h"

#include <gtest/gtest.h>

namespace gello::modeledit {
namespace {

using test::MessageOf;

// The cases fix each limit: CLASSID takes 255 characters, Ancestor, PARAMS.DataType and MODULE
// take 100, MEMBERS.DataType takes at least 255, Property takes "Y" or "N" in either case or an
// empty cell, and Position takes digits only. A two-character Property fails on its length before
// its kind is checked.
TEST(ModelTablesTest, CellsLongerThanTheirFieldOrOfTheWrongKindAreRefused) {
  const struct {
    TTableId table;
    int field;
    std::string value;
    std::string refusal;  // "" when the field takes the value
  } cases[] = {
      {TTableId::Classes, kClassId, std::string(255, 'C'), ""},
      {TTableId::Classes, kClassId, std::string(256, 'C'),
       "CLASSES.CLASSID holds at most 255 characters; \"" + std::string(256, 'C') + "\" has 256"},
      {TTableId::Classes, kAncestor, std::string(100, 'A'), ""},
      {TTableId::Classes, kAncestor, std::string(101, 'A'),
       "CLASSES.Ancestor holds at most 100 characters; \"" + std::string(101, 'A') + "\" has 101"},
      {TTableId::Members, kMemberDataType, std::string(255, 'T'), ""},
      {TTableId::Params, kParamDataType, std::string(101, 'T'),
       "PARAMS.DataType holds at most 100 characters; \"" + std::string(101, 'T') + "\" has 101"},
      {TTableId::Imports, kModule, std::string(101, 'M'),
       "IMPORTS.MODULE holds at most 100 characters; \"" + std::string(101, 'M') + "\" has 101"},
      {TTableId::Members, kProperty, "y", ""},
      {TTableId::Members, kProperty, "N", ""},
      {TTableId::Members, kProperty, "", ""},
      {TTableId::Members, kProperty, "x", "MEMBERS.Property is \"Y\" for an attribute or \"N\" for a method, not \"x\""},
      {TTableId::Members, kProperty, "YY", "MEMBERS.Property holds at most 1 characters; \"YY\" has 2"},
      {TTableId::Params, kPosition, "12", ""},
      {TTableId::Params, kPosition, "1x", "PARAMS.Position: \"1x\" is not a whole number"},
  };
  for (const auto& c : cases) {
    // CheckCell gives the refusal without touching any table.
    EXPECT_EQ(CheckCell(c.table, c.field, c.value), c.refusal) << TableSpec(c.table).name << " " << c.field;
    // A refused value leaves the cell as it was; a taken one is stored whole.
    TModelTables tables;
    // A fresh table with one empty row, so a refused value must leave that cell empty.
    const int row = tables.Table(c.table).InsertEmpty(0);
    EXPECT_EQ(MessageOf([&] { tables.SetCell(c.table, row, c.field, c.value); }), c.refusal);
    // A value that was taken is stored whole; a refused one leaves the cell as the empty row had
    // it.
    EXPECT_EQ(tables.Table(c.table).Cell(row, c.field), c.refusal.empty() ? c.value : "");
  }
}

// One bad cell refuses the whole row: none of the other three cells stays behind as a partial row.
TEST(ModelTablesTest, AppendRefusesTheWholeRowWhenOneCellIsRefused) {
  TModelTables tables;
  EXPECT_EQ(MessageOf([&] { tables.Members().Append({"A", "x", "Q", "String"}); }),
            "MEMBERS.Property is \"Y\" for an attribute or \"N\" for a method, not \"Q\"");
  EXPECT_EQ(tables.Members().RowCount(), 0);
}

// Class A with a method m(p) and an attribute x; class B with a method m(q).
TModelTables TwoClasses() {
  // Both classes have a method m with a parameter, so the tests can check that an edit reaches
  // only the rows of the right class.
  TModelTables tables;
  tables.Classes().Append({"A"});
  tables.Classes().Append({"B"});
  tables.Members().Append({"A", "m", "N", "String"});
  tables.Members().Append({"A", "x", "Y", "Integer"});
  tables.Members().Append({"B", "m", "N", "String"});
  tables.Params().Append({"A", "m", "p", "Integer", "1"});
  tables.Params().Append({"B", "m", "q", "Integer", "1"});
  return tables;
}

std::vector<std::string> Names(const TModelTables& tables, TTableId table, int field, const std::vector<int>& rows) {
  // The cell in the given field of each given row, in the order of rows.
  std::vector<std::string> names;
  for (int row : rows) names.push_back(tables.Table(table).Cell(row, field));
  return names;
}

TEST(ModelTablesTest, DetailRowsFollowTheirMasters) {
  using V = std::vector<std::string>;
  {
    TModelTables tables = TwoClasses();
    // Renaming class A carries the new name into its member rows and parameter rows, and leaves
    // B's untouched.
    tables.SetCell(TTableId::Classes, 0, kClassId, "Renamed");
    EXPECT_EQ(Names(tables, TTableId::Members, kMemberName, tables.MembersOf("Renamed")), (V{"m", "x"}));
    EXPECT_EQ(Names(tables, TTableId::Params, kParamName, tables.ParamsOf("Renamed", "m")), V{"p"});
    EXPECT_TRUE(tables.MembersOf("A").empty());
    EXPECT_EQ(Names(tables, TTableId::Params, kParamName, tables.ParamsOf("B", "m")), V{"q"});
  }
  {
    TModelTables tables = TwoClasses();
    // Renaming A's m moves its parameter p to the new name; B's m keeps q.
    tables.SetCell(TTableId::Members, 0, kMemberName, "n");
    EXPECT_EQ(Names(tables, TTableId::Params, kParamName, tables.ParamsOf("A", "n")), V{"p"});
    EXPECT_EQ(Names(tables, TTableId::Params, kParamName, tables.ParamsOf("B", "m")), V{"q"});  // B's m is another
  }
  {
    TModelTables tables = TwoClasses();
    // Removing class A removes its two members and its parameter, so B's remaining rows move to
    // index 0.
    tables.RemoveRow(TTableId::Classes, 0);
    EXPECT_EQ(Names(tables, TTableId::Members, kMemberClass, {0}), V{"B"});
    EXPECT_EQ(tables.Members().RowCount(), 1);
    EXPECT_EQ(Names(tables, TTableId::Params, kParamName, {0}), V{"q"});
    EXPECT_EQ(tables.Params().RowCount(), 1);
  }
  {
    TModelTables tables = TwoClasses();
    // Removing member row 2, B's m, removes only its parameter q; A's p stays.
    tables.RemoveRow(TTableId::Members, 2);
    EXPECT_EQ(Names(tables, TTableId::Params, kParamName, {0}), V{"p"});
    EXPECT_EQ(tables.Params().RowCount(), 1);
  }
}

}  // namespace
}  // namespace gello::modeledit
