// TableWriter: little-endian encoders of the scanner and parser tables, and the C++
// source that embeds them.
#include "tablegen/TableWriter.h"

#include "tablegen/Error.h"

#include <cstdio>

namespace tablegen {

namespace {

constexpr std::uint32_t kArgumentMask = 0x7FFFFFF;

class ByteWriter {
 public:
  explicit ByteWriter(Bytes& out) : out_(out) {}
  void U16(std::uint16_t v) {
    out_.push_back(static_cast<std::uint8_t>(v));
    out_.push_back(static_cast<std::uint8_t>(v >> 8));
  }
  void U32(std::uint32_t v) {
    for (int shift = 0; shift < 32; shift += 8) out_.push_back(static_cast<std::uint8_t>(v >> shift));
  }
  void I32(std::int32_t v) { U32(static_cast<std::uint32_t>(v)); }
  void Zeros(std::size_t count) { out_.insert(out_.end(), count, 0); }

 private:
  Bytes& out_;
};

std::uint32_t RowSize(const DfaState& state) {
  return 4 + kTransitionSize * static_cast<std::uint32_t>(state.row.size());
}

// One expression list: header, state records (at offset 88), row offsets, rows. Offsets
// count from the first byte of the list.
void EncodeList(const Dfa& dfa, Bytes& out) {
  std::uint32_t n = static_cast<std::uint32_t>(dfa.states.size());
  std::uint32_t recordsOffset = kListHeaderSize;
  std::uint32_t rowOffsetsOffset = recordsOffset + kStateRecordSize * n;
  std::uint32_t size = rowOffsetsOffset + 4 * n;
  for (const DfaState& state : dfa.states) size += RowSize(state);

  ByteWriter w(out);
  w.U32(kLexerMagic);
  w.U32(size);
  w.Zeros(32);
  w.U32(n);
  w.U32(size);
  w.U32(rowOffsetsOffset);
  w.U32(recordsOffset);
  w.Zeros(32);
  for (const DfaState& state : dfa.states) {
    w.I32(state.token);
    w.I32(state.pushList);
    w.U32(state.flags);
    w.Zeros(16);
  }
  std::uint32_t rowOffset = rowOffsetsOffset + 4 * n;
  for (const DfaState& state : dfa.states) {
    w.U32(rowOffset);
    rowOffset += RowSize(state);
  }
  for (const DfaState& state : dfa.states) {
    w.U32(static_cast<std::uint32_t>(state.row.size()));
    for (const TransitionRange& r : state.row) {
      w.I32(r.low);
      w.I32(r.high);
      w.I32(r.next);
    }
  }
}

std::uint32_t ActionValue(const ParserAction& action) {
  std::uint32_t argument = static_cast<std::uint32_t>(action.argument);
  if (argument > kArgumentMask) throw Error("action argument out of range");
  switch (action.kind) {
    case ActionKind::Shift: return kActionShift | argument;
    case ActionKind::Reduce: return kActionReduce | argument;
    case ActionKind::Accept: return kActionAccept;
  }
  return 0;
}

std::uint32_t ParserRowSize(const ParserState& state) {
  return 12 + 8 * static_cast<std::uint32_t>(state.actions.size() + state.gotos.size());
}

void AppendHexArray(std::string& out, const std::string& name, const Bytes& bytes) {
  out += "const unsigned char " + name + "[] = {";
  char hex[8];
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    out += i % 16 == 0 ? "\n   " : "";
    std::snprintf(hex, sizeof hex, " 0x%02x,", bytes[i]);
    out += hex;
  }
  out += "\n};\n\n";
}

}  // namespace

Bytes EncodeLexerTable(const std::vector<Dfa>& lists) {
  Bytes out;
  ByteWriter w(out);
  w.U32(static_cast<std::uint32_t>(lists.size()));
  w.U32(kLexerMagic);
  w.Zeros(kLexerHeaderSize - 8);
  for (const Dfa& dfa : lists) EncodeList(dfa, out);
  return out;
}

Bytes EncodeParserTable(const Grammar& grammar, const ParserTables& tables) {
  std::uint32_t p = static_cast<std::uint32_t>(grammar.productions.size());
  std::uint32_t n = static_cast<std::uint32_t>(tables.states.size());
  std::uint32_t productionsOffset = kParserHeaderSize + 4 * n;
  std::uint32_t firstRow = productionsOffset + 8 * p;
  if (firstRow > kParserSizeLimit || p > 0xFFFF) {
    throw Error("parser table too big: 20 + 4 * " + std::to_string(n) + " states + 8 * " + std::to_string(p) +
                " productions exceeds " + std::to_string(kParserSizeLimit));
  }
  Bytes out;
  ByteWriter w(out);
  w.U32(kParserMagic);
  w.U16(static_cast<std::uint16_t>(p));
  w.U16(0);  // no look-ahead lists
  w.U32(n);
  w.U32(firstRow);
  w.U32(productionsOffset);
  std::uint32_t rowOffset = firstRow;
  for (const ParserState& state : tables.states) {
    w.U32(rowOffset);
    rowOffset += ParserRowSize(state);
  }
  for (const Production& production : grammar.productions) {
    w.U32(static_cast<std::uint32_t>(production.rhs.size()));
    w.U32(static_cast<std::uint32_t>(grammar.SymbolCode(production.lhs)));
  }
  for (const ParserState& state : tables.states) {
    w.U32(0);  // flags: no recovery
    w.U32(static_cast<std::uint32_t>(state.gotos.size()));
    w.U32(static_cast<std::uint32_t>(state.actions.size()));
    for (const ParserAction& action : state.actions) {
      w.U32(ActionValue(action));
      w.I32(grammar.SymbolCode(action.symbol));
    }
    for (const ParserGoto& go : state.gotos) {
      w.U32(static_cast<std::uint32_t>(go.state));
      w.I32(grammar.SymbolCode(go.symbol));
    }
  }
  return out;
}

std::string BuiltinResourcesSource(const std::vector<NamedBlock>& blocks) {
  std::string out =
      "// BuiltinTables.cpp: the scanner and parser tables as named byte blocks (generated by\n"
      "// gello-tablegen from grammar/; do not edit).\n"
      "#include \"parser/BuiltinResources.h\"\n\n"
      "namespace parser {\n\nnamespace {\n\n";
  for (std::size_t i = 0; i < blocks.size(); ++i) AppendHexArray(out, "kBlock" + std::to_string(i), blocks[i].bytes);
  out += "}  // namespace\n\nconst BuiltinResource kBuiltinResources[] = {\n";
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    out += "    {\"" + blocks[i].name + "\", \"BIN\", kBlock" + std::to_string(i) + ", sizeof kBlock" +
           std::to_string(i) + "},\n";
  }
  out += "};\n\nconst std::size_t kBuiltinResourceCount = sizeof kBuiltinResources / sizeof kBuiltinResources[0];\n\n";
  out += "}  // namespace parser\n";
  return out;
}

}  // namespace tablegen
