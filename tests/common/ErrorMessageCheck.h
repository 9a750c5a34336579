#pragma once
// Whether a call raises the "Error Message" error, and with which text.
#include "device/text/Errors.h"

#include <QString>
#include <gtest/gtest.h>

// `call` raises ErrorMessage with the text `text` (an empty `text` takes any); other exceptions
// pass through.
template <class Call> ::testing::AssertionResult RaisesErrorMessage(Call&& call, const QString& text = {})
{
    try {
        call();
    } catch (const ErrorMessage& e) {
        if (text.isEmpty() || e.text() == text)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "raised \"" << e.text().toStdString() << "\", not \""
                                             << text.toStdString() << '"';
    }
    return ::testing::AssertionFailure() << "no error raised";
}
