// EngineErrors: the coded messages of the scanner, the LALR driver and their table loaders.
#pragma once

#include <cstdint>
#include <string_view>

namespace parser {

// One row of the engine's failure tables: the code carried by the SSException and the message
// format ("%s" takes a name, "%ld" a number).
struct EngineError {
  std::uint8_t code;
  const char* format;
};

namespace errors {
// Scanner, consumers and lexer tables.
inline constexpr EngineError kLexOpenFile{0, "SSLex0101e: Error opening file, %s"};
inline constexpr EngineError kLexemeTooLong{1, "SSLex0103e: Lexeme too long, %ld"};
inline constexpr EngineError kLexInvalidTable{4, "SSLex0104e: Invalid table, %s"};
inline constexpr EngineError kLexMissingArgs{5, "SSLex0107e: Table or consumer missing, required"};
inline constexpr EngineError kLexInvalidListIndex{6, "SSLex0106e: Invalid expression list index, %ld"};
inline constexpr EngineError kStackNoTop{7, "SSLifo0002e: No top, stack empty"};
inline constexpr EngineError kStackEmptyPop{8, "SSLifo0004e: Cannot pop empty stack"};
inline constexpr EngineError kLexInvalidToken{9, "SSLex0105e: Invalid token, Line %ld, Offset %ld, %s"};
inline constexpr EngineError kLexNoResource{20, "SSLex0108e: Unable to locate resource, %s"};
inline constexpr EngineError kLexBadResource{22, "SSLex0109e: Bad resource format, %s"};
// LALR driver and parser tables.
inline constexpr EngineError kYaccMissingTable{10, "SSYacc0109e: Table missing, required"};
inline constexpr EngineError kYaccMissingLexer{11, "SSYacc0110e: Lexer missing, required"};
inline constexpr EngineError kYaccOpenFile{12, "SSYacc0101e: Open file failed, %s"};
inline constexpr EngineError kYaccBadTable{13, "SSYacc0111e: Error reading table, %s"};
inline constexpr EngineError kYaccTableTooBig{14, "SSYacc0112e: Table too big"};
inline constexpr EngineError kYaccInvalidTable{15, "SSYacc0102e: Parse failed, invalid table"};
inline constexpr EngineError kYaccReadPastEof{16, "SSYacc0103e: Attempted read past eof"};
inline constexpr EngineError kYaccBadRhsIndex{17, "SSYacc0108e: Invalid index on ElementFromxxx"};
inline constexpr EngineError kYaccSyncNoToken{18, "SSYacc0105e: SyncErr failed, no valid token"};
inline constexpr EngineError kYaccSyncEof{19, "SSYacc0106e: SyncErr failed, eof"};
inline constexpr EngineError kYaccNoResource{21, "SSYacc0107e: Unable to locate resource, %s"};
inline constexpr EngineError kYaccBadResource{23, "SSYacc0108e: Invalid resource, %s"};
}  // namespace errors

// Raise the error as an SSException, formatted with nothing, a name or a number.
[[noreturn]] void Raise(const EngineError& error);
[[noreturn]] void Raise(const EngineError& error, std::string_view text);
[[noreturn]] void Raise(const EngineError& error, long number);

}  // namespace parser
