// gello_source_fuzz: libFuzzer target for whole compiles of GELLO source, with mutations that nest a part of the text thousands of levels deep.
//
// Every input is compiled as a document is (parse, semantic actions, code generation). It must end
// valid, with compile errors or with the engine's or the model's exception, every message line in
// the compiler's form; an assertion failure, another exception or a crash (the stack run out by
// deep nesting) aborts. Besides libFuzzer's own mutations, the custom mutator wraps a piece of the
// input in one of the constructs below, repeated up to a few thousand times, so the fuzzer reaches
// nesting far beyond what it would build by chance.
#include "FuzzCompiler.h"
#include "gello/compiler/CompileDocument.h"
#include "util/Exception.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <random>
#include <string>
#include <string_view>
#include <vector>

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);

namespace {

// A construct around an operand: the text before it and the text after it.
struct TWrapper {
  const char* before;
  const char* after;
};
constexpr TWrapper kWrappers[] = {
    {"(", ")"},
    {"- ", ""},
    {"not ", ""},
    {"", " + 1"},
    {"1 + ", ""},
    {"if true then ", " else 0 endif"},
    {"", ".concat('a')"},
    {"", "->select(x | true)"},
    {"Sequence{", "}"},
    {"Tuple{a = ", "}"},
    {"let v : Integer = 1 in ", ""},
    {"Sequence(", ")"},
};

// Wraps data[start, end) in one construct `depth` times, as far as maxSize allows.
std::size_t Nest(std::uint8_t* data, std::size_t size, std::size_t maxSize, std::mt19937& random) {
  const TWrapper& wrapper = kWrappers[random() % std::size(kWrappers)];
  std::size_t start = size ? random() % (size + 1) : 0;
  std::size_t end = start + (size > start ? random() % (size - start + 1) : 0);
  const std::size_t before = std::strlen(wrapper.before);
  const std::size_t after = std::strlen(wrapper.after);
  std::size_t depth = 1 + random() % 4000;
  const std::size_t room = maxSize > size ? maxSize - size : 0;
  if (before + after == 0 || room < before + after) return size;
  depth = std::min(depth, room / (before + after));
  std::string text(reinterpret_cast<const char*>(data), size);
  std::string nested;
  nested.reserve(size + depth * (before + after));
  nested.append(text, 0, start);
  for (std::size_t i = 0; i < depth; ++i) nested += wrapper.before;
  nested.append(text, start, end - start);
  for (std::size_t i = 0; i < depth; ++i) nested += wrapper.after;
  nested.append(text, end);
  std::memcpy(data, nested.data(), nested.size());
  return nested.size();
}

}  // namespace

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t maxSize,
                                               unsigned int seed) {
  std::mt19937 random(seed);
  if (random() % 4 != 0) return LLVMFuzzerMutate(data, size, maxSize);
  return Nest(data, size, maxSize, random);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  gello::TGelloV1_1Parser& compiler = fuzz::Compiler();
  gello::Gello_rev2a_norwYaccClass& parser = *compiler.GelloParser();
  std::vector<std::string> lines;
  parser.Messages = &lines;
  try {
    gello::CompileDocument(compiler, std::string_view(reinterpret_cast<const char*>(data), size));
  } catch (const util::AssertionFailure&) {
    std::abort();
  } catch (const util::Exception&) {
  }
  parser.Messages = nullptr;
  fuzz::RequireMessageLinesAndReset(compiler, lines);
  return 0;
}
