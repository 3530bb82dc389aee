#include "shell/message_log.h"

#include <QFontDatabase>
#include <QPlainTextEdit>

MessageLog::MessageLog(QWidget* parent) : QDockWidget(QStringLiteral("Message Log"), parent) {
    setObjectName(QStringLiteral("MessageLog"));
    text_ = new QPlainTextEdit(this);
    text_->setReadOnly(true);
    text_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    text_->setLineWrapMode(QPlainTextEdit::NoWrap);
    text_->setUndoRedoEnabled(false);
    // The message area's lines are columns of fixed width.
    text_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    setWidget(text_);
}

void MessageLog::Add(const std::string& line) {
    // Scrolled to its end (or never shown), it follows the new line.
    text_->appendPlainText(QString::fromStdString(line));
}
