/*
 * Installs a recording function that captures this object, hence no copying, and puts the previous
 * one back on destruction.
 */
#include "tests/support/message_recorder.h"

MessageRecorder::MessageRecorder()
    : previous_(ReplaceMessageBoxFunction([this](QWidget*, const QString& text, MessageIcon icon) {
        messages_.push_back({text.toStdString(), icon});
        threads_.push_back(std::this_thread::get_id());
        if (onShow_) onShow_();
      })) {}

MessageRecorder::~MessageRecorder() { ReplaceMessageBoxFunction(std::move(previous_)); }
