/* A preload library for the tests: while ECIZEP_FALLA_SYNC is set, fdatasync
 * and fsync of any file whose name holds ".zep" fail with ENOSPC, as on a
 * disk that cannot take the data; while ECIZEP_FALLA_FLOCK is set, every
 * flock fails with ENOLCK, as on a share that keeps no locks; every other
 * call goes through. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/file.h>
#include <unistd.h>

static int falla(int fd)
{
    char enlace[64];
    char ruta[4096];
    if (!getenv("ECIZEP_FALLA_SYNC"))
        return 0;
    snprintf(enlace, sizeof enlace, "/proc/self/fd/%d", fd);
    const ssize_t n = readlink(enlace, ruta, sizeof ruta - 1);
    if (n <= 0)
        return 0;
    ruta[n] = '\0';
    return strstr(ruta, ".zep") != NULL;
}

int fdatasync(int fd)
{
    static int (*real)(int);
    if (falla(fd)) {
        errno = ENOSPC;
        return -1;
    }
    if (!real)
        real = (int (*)(int))dlsym(RTLD_NEXT, "fdatasync");
    return real(fd);
}

int fsync(int fd)
{
    static int (*real)(int);
    if (falla(fd)) {
        errno = ENOSPC;
        return -1;
    }
    if (!real)
        real = (int (*)(int))dlsym(RTLD_NEXT, "fsync");
    return real(fd);
}

int flock(int fd, int operacion)
{
    static int (*real)(int, int);
    if (getenv("ECIZEP_FALLA_FLOCK")) {
        errno = ENOLCK;
        return -1;
    }
    if (!real)
        real = (int (*)(int, int))dlsym(RTLD_NEXT, "flock");
    return real(fd, operacion);
}
