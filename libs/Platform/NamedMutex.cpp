#include "Platform/NamedMutex.h"

#include <pthread.h>

#include <cerrno>
#include <system_error>

namespace Vantorel::Platform {
namespace {

pthread_mutex_t* MutexIn(const SharedMemory::View& view) {
    return static_cast<pthread_mutex_t*>(view.get());
}

void Check(int error) {
    if (error != 0) {
        throw std::system_error(error, std::generic_category());
    }
}

void Initialise(pthread_mutex_t* mutex) {
    pthread_mutexattr_t attributes;
    Check(::pthread_mutexattr_init(&attributes));
    ::pthread_mutexattr_setpshared(&attributes, PTHREAD_PROCESS_SHARED);
    ::pthread_mutexattr_settype(&attributes, PTHREAD_MUTEX_RECURSIVE);
    ::pthread_mutexattr_setrobust(&attributes, PTHREAD_MUTEX_ROBUST);
    const int error = ::pthread_mutex_init(mutex, &attributes);
    ::pthread_mutexattr_destroy(&attributes);
    Check(error);
}

}  // namespace

NamedMutex::NamedMutex(const std::string& name) : memory_(name, sizeof(pthread_mutex_t)), view_(memory_.Map()) {
    memory_.Join([this](bool alone) {
        if (alone) {
            Initialise(MutexIn(view_));
        }
    });
}

void NamedMutex::Lock() {
    const int error = ::pthread_mutex_lock(MutexIn(view_));
    Check(error == EOWNERDEAD ? ::pthread_mutex_consistent(MutexIn(view_)) : error);
}

void NamedMutex::Unlock() {
    ::pthread_mutex_unlock(MutexIn(view_));
}

}  // namespace Vantorel::Platform
