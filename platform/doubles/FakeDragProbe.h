/*
 * Answers with the `files` flag and counts the questions; `asked` is mutable because asking is
 * const.
 */
#pragma once

#include "platform/DragProbe.h"

class FakeDragProbe final : public DragProbe {
public:
    bool carriesFileURLs() const override {
        ++asked;
        return files;
    }

    bool files = false;
    mutable int asked = 0;
};
