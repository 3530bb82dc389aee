// What the window's recordings write, the runner reads back: every key by
// its word, every text through its quotes, every choice of the dialog.

#include "hosting/script_words.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hosting/script.h"
#include "hosting/character_dialog_answer.h"

// Each of the 256 codes becomes its script word and must parse back to the same code; the word is
// printed on failure, so a mismatch names it.
TEST(ScriptWords, EveryKeyCodeReadsBackAsItself) {
    for (int code = 0; code <= 255; ++code) {
        const std::string word = ScriptKeyWord(code);
        EXPECT_EQ(runner::KeyCode(word), code) << word;
    }
}

TEST(ScriptWords, EveryByteSurvivesQuoting) {
    std::string text;
    for (int c = 1; c <= 255; ++c) text += static_cast<char>(c);
    // Bytes 1 to 255 are followed by a quote, a backslash, a hash and a space, so the quoted text
    // holds every character that quoting must carry through.
    text += "\"\\# end";
    std::vector<runner::Word> words;
    // A false result is expected here, and the line must split into exactly two words: the command
    // word and the unquoted text.
    ASSERT_FALSE(runner::SplitWords("dialog " + QuoteScriptText(text), 1, words));
    ASSERT_EQ(words.size(), 2u);
    EXPECT_EQ(words[1].text, text);
    EXPECT_TRUE(words[1].quoted);
}

TEST(ScriptWords, ADialogLineOfEveryChoiceParsesToThatChoice) {
    using Model = CharacterDialogModel;
    // The loops cover 2 × 4 × 4 = 32 dialog lines, each with six attributes of 10, and each choice
    // must come back as its index.
    for (int gender = 0; gender < 2; ++gender)
        for (int race = 0; race < 4; ++race)
            for (int cls = 0; cls < 4; ++cls) {
                const std::string line = "dialog \"A\" 10 10 10 10 10 10 " +
                                         ChoiceWord(Model::Gender, gender) + " " +
                                         ChoiceWord(Model::Race, race) + " " +
                                         ChoiceWord(Model::Class, cls);
                const runner::ParseResult parsed = runner::ParseScript(line, "t");
                ASSERT_FALSE(parsed.error) << line;
                const runner::DialogAnswer& answer = parsed.script.commands[0].dialog;
                EXPECT_EQ(answer.gender, gender);
                EXPECT_EQ(answer.race, race);
                EXPECT_EQ(answer.playerClass, cls);
            }
}
