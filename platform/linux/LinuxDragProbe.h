#pragma once

#include "platform/DragProbe.h"

// X11 offers no drag pasteboard to ask while a drag passes over other windows: the drag's types reach
// only the window under the pointer. The notch's own drop target therefore reports here whether a
// drag carrying file URLs is over it.
class LinuxDragProbe final : public DragProbe {
public:
    bool carriesFileURLs() const override { return m_fileDragOver; }
    void setFileDragOver(bool over) { m_fileDragOver = over; }

private:
    bool m_fileDragOver = false;
};
