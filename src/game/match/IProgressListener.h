/*
 * Interface through which an object is told a new progress value.
 */
#pragma once

namespace fidgo {

class IProgressListener {
public:
    virtual ~IProgressListener() = default;
    virtual void OnProgressChange(float newProgress) = 0;
};

}  // namespace fidgo
