"""What the AT-SPI tests share: the running editor on the accessibility
bus, and every node under one."""
import sys
import time

import pyatspi


def esperar_aplicacion():
    for _ in range(400):
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == 'ecizep' and app.childCount > 0:
                return app
        time.sleep(0.05)
    sys.exit('FALLA: el programa no apareció en el bus de accesibilidad')


def todos(nodo):
    for hijo in nodo:
        yield hijo
        yield from todos(hijo)
