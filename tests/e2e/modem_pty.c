/* Test-only preload library for the end-to-end serial test.
 *
 * The simulated equipment sits behind a pseudo-terminal bound over a serial
 * port's device node. A pseudo-terminal has no modem lines, so libserialport's
 * TIOCMGET/TIOCMSET/TIOCMBIS/TIOCMBIC calls fail there ("Inappropriate ioctl
 * for device"); this library answers them for pseudo-terminals from a
 * remembered set of lines, as a serial port would. It also makes a
 * pseudo-terminal whose equipment has gone behave like a serial port whose
 * far end has gone: the port is still there and simply nothing arrives
 * (TIOCINQ gives 0 instead of EIO).
 *
 * Only pseudo-terminal slaves are touched; every other descriptor and request
 * goes straight to the C library. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <stdarg.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <termios.h>

typedef int (*ioctl_real_t)(int, unsigned long, ...);

#define MAX_FDS 4096
static int linhas[MAX_FDS];
static unsigned char conhecido[MAX_FDS];

/* Unix98 pseudo-terminal slaves use majors 136 to 143. */
static int e_escravo_pty(int fd)
{
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISCHR(st.st_mode))
        return 0;
    return major(st.st_rdev) >= 136 && major(st.st_rdev) <= 143;
}

static int *linhas_de(int fd)
{
    if (fd < 0 || fd >= MAX_FDS)
        return 0;
    if (!conhecido[fd]) {
        conhecido[fd] = 1;
        linhas[fd] = TIOCM_DTR | TIOCM_RTS | TIOCM_CTS | TIOCM_DSR | TIOCM_CAR;
    }
    return &linhas[fd];
}

int ioctl(int fd, unsigned long pedido, ...)
{
    static ioctl_real_t real;
    va_list ap;
    void *arg;
    int r, erro;

    if (!real)
        real = (ioctl_real_t)dlsym(RTLD_NEXT, "ioctl");
    va_start(ap, pedido);
    arg = va_arg(ap, void *);
    va_end(ap);

    r = real(fd, pedido, arg);
    erro = errno;
    if (r == 0 || !e_escravo_pty(fd)) {
        errno = erro;
        return r;
    }

    switch (pedido) {
    case TIOCMGET:
    case TIOCMSET:
    case TIOCMBIS:
    case TIOCMBIC: {
        int *l = linhas_de(fd);
        if (!l || !arg) {
            errno = erro;
            return r;
        }
        if (pedido == TIOCMGET)
            *(int *)arg = *l;
        else if (pedido == TIOCMSET)
            *l = *(int *)arg;
        else if (pedido == TIOCMBIS)
            *l |= *(int *)arg;
        else
            *l &= ~*(int *)arg;
        errno = 0;
        return 0;
    }
    case TIOCINQ:
        if (erro == EIO && arg) { /* the far end has gone: nothing waiting */
            *(int *)arg = 0;
            errno = 0;
            return 0;
        }
        errno = erro;
        return r;
    default:
        errno = erro;
        return r;
    }
}
