// StringBuffer: TStringBuffer, a growable buffer of 8-bit text (XML writer, JSON encoder, unit generators).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace util {

class TStringBuffer {
public:
  // capacity must be above 0 and growthStep above 10, else AssertionFailure("Assertion failure").
  TStringBuffer(std::size_t capacity, std::size_t growthStep);
  virtual ~TStringBuffer() = default;

  void AppendChar(char c);
  // Adds nothing for an empty text.
  void Append(std::string_view text);
  // Append followed by CR LF.
  void AppendLine(std::string_view text);
  // The collected text; the capacity is trimmed to the length.
  std::string GetText();
  // Character 0 when empty.
  char LastChar() const { return length_ == 0 ? '\0' : data_[length_ - 1]; }
  void SetLength(std::size_t n);
  std::size_t Length() const { return length_; }
  std::size_t Capacity() const { return data_.size(); }
  std::string_view View() const { return std::string_view(data_.data(), length_); }

private:
  // Room for `needed` characters: a growth adds the step or the capacity, whichever is more.
  void EnsureCapacity(std::size_t needed);

  std::string data_;  // size() is the capacity
  std::size_t length_ = 0;
  std::size_t step_;
};

}  // namespace util
