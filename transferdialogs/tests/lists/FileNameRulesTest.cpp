/*
 * Checks the file name rules with tables of names and expected results. ValidateName gives 0 for a
 * usable name and otherwise the id of the message to show; the other functions derive the
 * extension, the side file and whether a list mode shows the file.
 */
#include "lists/FileNameRules.h"

#include <gtest/gtest.h>

namespace {

TEST(FileNameRules, ValidateNameAppliesTheRulesInOrder)
{
    // The part before the extension may have 10 characters: abcdefghij.svd passes, abcdefghijk.svd
    // with 11 gives 13529. Device names count in either case and with an extension, but com10,
    // COM0 and AUX1 are ordinary names.
    const struct {
        const char16_t* name;
        UINT id;
    } cases[] = {
        {u"   ", 13520},
        {u"", 13520},
        {u" .x", 13521},
        {u"a:b", 13523},
        {u"a|b.svd", 13523},
        {u"prn.svd", 13524},
        {u"com1", 13524},
        {u"Com3", 13524},
        {u"LPT9.txt", 13524},
        {u"com10", 0},
        {u"COM0", 0},
        {u"CONX", 0},
        {u"AUX1", 0},
        {u"abcdefghijk.svd", 13529},
        {u"abcdefghijk", 13529},
        {u"abcdefghij.svd", 0},
        {u"a.b.cdefghijklm", 0},
        {u"  abc", 0},
        {u"prn*.svd", 13523}, // characters come before the device names
        {u"abcdefghij\u00e9.svd", 13529},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::u16string(c.name)));
        EXPECT_EQ(ValidateName(c.name), c.id);
    }
}

TEST(FileNameRules, ExtensionsAndSideFiles)
{
    EXPECT_EQ(GetExtension(u"Rose.SVD+"), u".svd+");
    EXPECT_EQ(GetExtension(u"a.b.C"), u".c");
    EXPECT_EQ(GetExtension(u"rose"), u"");
    // Only the extension is replaced, so Rose keeps its capital; a name without a known extension
    // gives an empty result.
    const struct {
        const char16_t* name;
        const char16_t* side;
    } cases[] = {
        {u"Rose.SVD", u"Rose.svf"}, {u"x.svd+", u"x.svk"}, {u"x.svp", u"x.svm"}, {u"x.stx", u"x.sbx"},
        {u"a.b.svd", u"a.b.svf"},   {u"x.dst", u""},       {u"x", u""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetSideFileName(c.name), c.side) << testing::PrintToString(std::u16string(c.name));
}

TEST(FileNameRules, ListModesShowTheirOwnFiles)
{
    // The last extension decides, without regard to case: a.svd.bak is not listed. The unknown
    // mode 3 does not list even a.svd.
    const struct {
        int mode;
        const char16_t* name;
        bool listed;
    } cases[] = {
        {LIST_MODE_DESIGNS, u"a.SVD", true},
        {LIST_MODE_DESIGNS, u"a.svd+", true},
        {LIST_MODE_DESIGNS, u"a.Svp", true},
        {LIST_MODE_DESIGNS, u"a.stx", false},
        {LIST_MODE_DESIGNS, u"svd", false},
        {LIST_MODE_DESIGNS, u"a.svd.bak", false},
        {LIST_MODE_STITCH_PATTERNS, u"a.STX", true},
        {LIST_MODE_STITCH_PATTERNS, u"a.svd", false},
        {LIST_MODE_ORD, u"a.ord+", true},
        {LIST_MODE_ORD, u"a.ord", false},
        {3, u"a.svd", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::u16string(c.name)));
        EXPECT_EQ(IsListedFile(c.mode, c.name), c.listed) << "mode " << c.mode;
    }
}

} // namespace
