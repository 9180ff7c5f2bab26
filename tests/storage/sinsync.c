/* A preload library for the tests: while ECIZEP_FALLA_SYNC is set, fdatasync
 * and fsync of any file whose name holds ".zep" fail with ENOSPC, as on a
 * disk that cannot take the data; while ECIZEP_FALLA_FLOCK is set, every
 * flock fails with ENOLCK, as on a share that keeps no locks; while
 * ECIZEP_PAUSA names a path P, the first close of a file whose name ends in
 * ".zep" makes P.leido and waits (20 s at most) until P.sigue exists, so
 * that a test can change the folder between the read and the write; while
 * ECIZEP_PAUSA_RENOMBRE names a path P, the first rename onto a name ending
 * in "ECI.TXT" makes P.leido once it is done and waits the same way for
 * P.sigue, so that a test can change the summary after the print's rename;
 * while ECIZEP_SYNC_MS is set, every fdatasync and fsync takes that many
 * milliseconds more, as on a slow disk, and one of the copy of unsaved
 * values (its file or its folder) on the process's first thread, the
 * window's, ends the process with a message; every other call goes
 * through. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

/* The name of the file the descriptor holds, into ruta; its length, or 0. */
static ssize_t nombreDe(int fd, char* ruta, size_t tamano)
{
    char enlace[64];
    snprintf(enlace, sizeof enlace, "/proc/self/fd/%d", fd);
    const ssize_t n = readlink(enlace, ruta, tamano - 1);
    if (n <= 0)
        return 0;
    ruta[n] = '\0';
    return n;
}

static int falla(int fd)
{
    char ruta[4096];
    return getenv("ECIZEP_FALLA_SYNC") && nombreDe(fd, ruta, sizeof ruta) > 0 &&
           strstr(ruta, ".zep") != NULL;
}

/* A slow disk, and the window's thread that must never wait for one. */
static void lento(int fd)
{
    const char* ms = getenv("ECIZEP_SYNC_MS");
    if (!ms)
        return;
    char ruta[4096];
    const ssize_t n = nombreDe(fd, ruta, sizeof ruta);
    const int copia = n > 0 && (strstr(ruta, "/recuperacion-") != NULL ||
                                (n > 7 && strcmp(ruta + n - 7, "/ecizep") == 0));
    if (copia && syscall(SYS_gettid) == getpid()) {
        fprintf(stderr, "sinsync: sync de «%s» en el hilo de la ventana\n", ruta);
        abort();
    }
    const long espera = atol(ms);
    const struct timespec paso = {espera / 1000, (espera % 1000) * 1000 * 1000};
    nanosleep(&paso, NULL);
}

int fdatasync(int fd)
{
    static int (*real)(int);
    lento(fd);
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
    lento(fd);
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

/* Whether the descriptor is a file whose name ends in ".zep". */
static int esZep(int fd)
{
    char ruta[4096];
    const ssize_t n = nombreDe(fd, ruta, sizeof ruta);
    return n > 4 && strcmp(ruta + n - 4, ".zep") == 0;
}

static void pausar(const char* base)
{
    char leido[4096];
    char sigue[4096];
    snprintf(leido, sizeof leido, "%s.leido", base);
    snprintf(sigue, sizeof sigue, "%s.sigue", base);
    FILE* f = fopen(leido, "w");
    if (f)
        fclose(f);
    const struct timespec paso = {0, 10 * 1000 * 1000};
    struct stat datos;
    for (int i = 0; i < 2000 && stat(sigue, &datos) != 0; ++i)
        nanosleep(&paso, NULL);
}

int close(int fd)
{
    static int (*real)(int);
    static int pausado;
    if (!real)
        real = (int (*)(int))dlsym(RTLD_NEXT, "close");
    const char* base = getenv("ECIZEP_PAUSA");
    if (!base || pausado || !esZep(fd))
        return real(fd);
    pausado = 1;
    const int r = real(fd);
    pausar(base);
    return r;
}

/* After the first rename onto a summary's name, where ECIZEP_PAUSA_RENOMBRE
 * says: one that replaces (renameat) or one that takes a free name
 * (renameat2 called through syscall). */
static void renombrado(int r, const char* nuevo)
{
    static int pausado;
    const char* base = getenv("ECIZEP_PAUSA_RENOMBRE");
    const size_t n = strlen(nuevo);
    if (r == 0 && base && !pausado && n >= 7 && strcmp(nuevo + n - 7, "ECI.TXT") == 0) {
        pausado = 1;
        pausar(base);
    }
}

int renameat(int desde, const char* viejo, int hacia, const char* nuevo)
{
    static int (*real)(int, const char*, int, const char*);
    if (!real)
        real = (int (*)(int, const char*, int, const char*))dlsym(RTLD_NEXT, "renameat");
    const int r = real(desde, viejo, hacia, nuevo);
    renombrado(r, nuevo);
    return r;
}

long syscall(long numero, ...)
{
    static long (*real)(long, ...);
    if (!real)
        real = (long (*)(long, ...))dlsym(RTLD_NEXT, "syscall");
    va_list lista;
    va_start(lista, numero);
    long a[6];
    for (int i = 0; i < 6; ++i)
        a[i] = va_arg(lista, long);
    va_end(lista);
    const long r = real(numero, a[0], a[1], a[2], a[3], a[4], a[5]);
#ifdef SYS_renameat2
    if (numero == SYS_renameat2)
        renombrado((int)r, (const char*)a[3]);
#endif
    return r;
}
