/* The floor of the batch comparison (bench/lote.sh): each ORIGIN's bytes
 * written to its TARGET as durably as the program writes a file, with
 * nothing else: a temporary beside the target, written, fdatasync, renamed
 * over the target, then the folder's fsync.
 *
 *   escritura_durable ORIGIN=TARGET...
 *
 * Exits 1 at the first call that fails, naming it. */
#define _GNU_SOURCE
#include <fcntl.h>
#include <libgen.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

static int fallar(const char* que, const char* ruta)
{
    perror(que);
    fprintf(stderr, "escritura_durable: %s\n", ruta);
    return 1;
}

static int copiar(const char* origen, const char* destino)
{
    static char bytes[1 << 16];
    const int leido = open(origen, O_RDONLY | O_CLOEXEC);
    if (leido < 0)
        return fallar("open", origen);
    const ssize_t n = read(leido, bytes, sizeof bytes);
    close(leido);
    if (n < 0)
        return fallar("read", origen);

    char copia[4096];
    snprintf(copia, sizeof copia, "%s", destino);
    const char* carpeta = dirname(copia);
    const int dir = open(carpeta, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0)
        return fallar("open", carpeta);
    char temporal[4096];
    snprintf(temporal, sizeof temporal, "%s.tmp%ld", destino, (long)getpid());
    const int f = open(temporal, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (f < 0)
        return fallar("open", temporal);
    if (write(f, bytes, (size_t)n) != n || fdatasync(f) != 0)
        return fallar("write/fdatasync", temporal);
    if (close(f) != 0)
        return fallar("close", temporal);
    if (rename(temporal, destino) != 0)
        return fallar("rename", destino);
    if (fsync(dir) != 0)
        return fallar("fsync", carpeta);
    close(dir);
    return 0;
}

int main(int argc, char* argv[])
{
    for (int i = 1; i < argc; ++i) {
        char* igual = strchr(argv[i], '=');
        if (!igual) {
            fprintf(stderr, "escritura_durable: ORIGEN=DESTINO, no «%s»\n", argv[i]);
            return 2;
        }
        *igual = '\0';
        if (copiar(argv[i], igual + 1) != 0)
            return 1;
    }
    return 0;
}
