// StringBuffer: TStringBuffer growth and appends.
#include "util/StringBuffer.h"

#include <algorithm>
#include <cstring>

#include "util/Exception.h"

namespace util {

TStringBuffer::TStringBuffer(std::size_t capacity, std::size_t growthStep) : step_(growthStep) {
  Assert(capacity > 0 && growthStep > 10);
  data_.resize(capacity);
}

void TStringBuffer::EnsureCapacity(std::size_t needed) {
  if (needed <= data_.size()) return;
  // At least the step and at least doubling: n characters appended cost O(n) copying in all.
  data_.resize(std::max(needed, data_.size() + std::max(step_, data_.size())));
}

void TStringBuffer::AppendChar(char c) {
  EnsureCapacity(length_ + 1);
  data_[length_++] = c;
}

void TStringBuffer::Append(std::string_view text) {
  if (text.empty()) return;
  EnsureCapacity(length_ + text.size());
  std::memcpy(&data_[length_], text.data(), text.size());
  length_ += text.size();
}

void TStringBuffer::AppendLine(std::string_view text) {
  Append(text);
  Append("\r\n");
}

std::string TStringBuffer::GetText() {
  data_.resize(length_);
  return data_;
}

void TStringBuffer::SetLength(std::size_t n) {
  EnsureCapacity(n);
  length_ = n;
}

}  // namespace util
