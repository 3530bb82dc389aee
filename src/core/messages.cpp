/*
 * Keeps a four-line message area whose current line EchoInput edits. PrintMessage commits that
 * line, reports it to the host, scrolls once all four lines are used, and starts the next line
 * with the command prompt.
 */
#include "core/game_view.h"

void CTellur2View::LeaveCurrentLine() {
    const std::string& line = messageLines[currentLine];
    // Blank lines and a line holding only the prompt are not reported when they are replaced.
    if (!line.empty() && line != CommandPrompt) host.LinePrinted(line);
}

void CTellur2View::EchoInput(const std::string& text, bool append) {
    if (append) {
        messageLines[currentLine] += text;
        return;
    }
    LeaveCurrentLine();
    messageLines[currentLine] = text;
}

void CTellur2View::PrintMessage(const std::string& text, bool append) {
    EchoInput(text, append);
    host.LinePrinted(messageLines[currentLine]);
    if (currentLine < 3) {
        ++currentLine;
    } else {
        messageLines[0] = messageLines[1];
        messageLines[1] = messageLines[2];
        messageLines[2] = messageLines[3];
    }
    messageLines[currentLine] = CommandPrompt;
    // Printing exactly "PASS" marks that the turn was passed.
    if (text == "PASS") passedTurn = 1;
}
