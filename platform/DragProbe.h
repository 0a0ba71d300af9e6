#pragma once

// Whether a drag in progress carries file URLs. Asked only while the left button is held over a closed
// notch.
class DragProbe {
public:
    virtual ~DragProbe() = default;
    virtual bool carriesFileURLs() const = 0;
};
