// Wildcard matching of file names: '?' one character, '*' any run, '[...]'
// a character set ('!' or '^' first for the complement, ranges either way
// round, '\' to quote), '\' to quote outside a set. Case matters; characters
// compare as signed bytes. The result says why a match failed.
#pragma once

constexpr int kMatchValid = 1;   // the text matches the whole pattern
constexpr int kMatchEnd = 2;     // the pattern ended while text remained
constexpr int kMatchAbort = 3;   // the text ended while pattern remained
constexpr int kMatchRange = 4;   // a character set did not match
constexpr int kMatchLiteral = 5; // a literal character did not match
constexpr int kMatchPattern = 6; // the pattern is malformed

/// Matches the whole C string text against the pattern; one of the kMatch codes.
int matche(const char* pattern, const char* text);
/// The same for the rest of a pattern positioned at a '*'.
int matche_after_star(const char* pattern, const char* text);
