"""The version details a Windows program or installer carries, as
Explorer's properties show them: the text stored under one key of its
version resource (UTF-16, after the key and its padding)."""


def valor(datos, clave):
    i = datos.find(clave.encode('utf-16-le') + b'\0\0')
    assert i >= 0, clave
    j = i + len(clave) * 2 + 2
    while datos[j:j + 2] == b'\0\0':
        j += 2
    k = datos.find(b'\0\0', j)
    while (k - j) % 2:
        k = datos.find(b'\0\0', k + 1)
    return datos[j:k].decode('utf-16-le')
