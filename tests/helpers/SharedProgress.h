#pragma once

// A small record in a file that a kill test and its child process both map, so the test sees how far the
// child got before it was killed.
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <string>

/// Maps the record of type T in path, creating and zeroing the file first when create is set; none on failure.
template <typename T>
T* mapSharedProgress(const std::string& path, bool create)
{
    int fd = ::open(path.c_str(), create ? O_RDWR | O_CREAT | O_TRUNC : O_RDWR, 0600);
    if (fd < 0) return nullptr;
    if (create && ::ftruncate(fd, sizeof(T)) != 0) {
        ::close(fd);
        return nullptr;
    }
    void* mapped = ::mmap(nullptr, sizeof(T), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    ::close(fd);
    return mapped == MAP_FAILED ? nullptr : static_cast<T*>(mapped);
}

/// Unmaps a record mapped by mapSharedProgress.
template <typename T>
void unmapSharedProgress(T* progress)
{
    if (progress) ::munmap(progress, sizeof(T));
}
