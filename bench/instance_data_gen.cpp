// instance_data_gen: writes the instance document instance_bench loads, for timing other tools
// (such as `gello run --data`) over the same data. Usage: instance_data_gen OUT.xml [PATIENTS]
// (100000 patients by default).
#include "InstanceData.h"

#include <charconv>
#include <cstdio>
#include <fstream>
#include <string_view>

namespace {

constexpr int kDefaultPatients = 100000;

// The patient count argument: a non-negative decimal number, or -1 when it is none.
int ParseCount(std::string_view text) {
  int count = -1;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
  return error == std::errc() && end == text.data() + text.size() && count >= 0 ? count : -1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: instance_data_gen OUT.xml [PATIENTS]\n");
    return 3;
  }
  int patients = argc == 3 ? ParseCount(argv[2]) : kDefaultPatients;
  if (patients < 0) {
    std::fprintf(stderr, "instance_data_gen: not a patient count: %s\n", argv[2]);
    return 3;
  }
  std::ofstream out(argv[1], std::ios::binary);
  gello::bench::WriteInstanceDocument(out, patients);
  out.close();
  if (!out) {
    std::fprintf(stderr, "instance_data_gen: unable to write %s\n", argv[1]);
    return 3;
  }
  return 0;
}
