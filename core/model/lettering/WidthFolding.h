#pragma once
// The width folding of the glyph lookup, by a fixed table: a full-width ASCII form becomes its
// half-width form, a half-width katakana form its full-width form. Unicode normalisation is not
// the same thing (it turns U+FF9E into a combining mark), so none is used.

// The folded character; any other character comes back unchanged.
char16_t FoldWidth(char16_t ch);
