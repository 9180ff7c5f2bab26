"""Asks the running editor, through AT-SPI as a screen reader does, every
text question of every text field: the text at, before and after every
offset from 0 to one past the end, for every boundary, each call with a
short time limit. A call that does not come back names the field, the
offset and the boundary. With --clave TEXTO it then types that password
into the password field and fails if any event the program sent, or its
text, word, line or name, holds one of its characters. Exits 1 with the
list of what is wrong."""
import subprocess
import sys
import time

import pyatspi

from atspi_comun import esperar_aplicacion, todos
from gi.repository import GLib

LIMITES = {
    'carácter': pyatspi.TEXT_BOUNDARY_CHAR,
    'inicio de palabra': pyatspi.TEXT_BOUNDARY_WORD_START,
    'fin de palabra': pyatspi.TEXT_BOUNDARY_WORD_END,
    'inicio de frase': pyatspi.TEXT_BOUNDARY_SENTENCE_START,
    'fin de frase': pyatspi.TEXT_BOUNDARY_SENTENCE_END,
    'inicio de línea': pyatspi.TEXT_BOUNDARY_LINE_START,
    'fin de línea': pyatspi.TEXT_BOUNDARY_LINE_END,
}
# A call that takes longer than this is one the window did not answer.
pyatspi.setTimeout(3000, 15000)

fallas = []


def campos(app):
    return [n for n in todos(app[0]) if n.getRoleName() in ('text', 'password text')]


def preguntar(campo):
    nombre_campo = campo.name
    texto = campo.queryText()
    valor = texto.getText(0, -1)
    n = texto.characterCount
    for offset in range(0, n + 2):
        for nombre, limite in LIMITES.items():
            for pregunta in ('getTextAtOffset', 'getTextBeforeOffset', 'getTextAfterOffset'):
                inicio = time.monotonic()
                try:
                    dicho, desde, hasta = getattr(texto, pregunta)(offset, limite)
                except Exception as e:  # a time-out is a GLib error
                    # The window no longer answers anything: no use asking on.
                    fallas.append(f'«{nombre_campo}» («{valor}»): {pregunta} en {offset}, '
                                  f'{nombre}: sin respuesta ({e})')
                    terminar()
                if time.monotonic() - inicio > 1:
                    fallas.append(f'«{campo.name}»: {pregunta} en {offset}, {nombre}: '
                                  f'{time.monotonic() - inicio:.1f} s')
                if offset <= n and desde >= 0 and dicho != valor[desde:hasta]:
                    fallas.append(f'«{campo.name}»: {pregunta} en {offset}, {nombre}: '
                                  f'«{dicho}» no es «{valor[desde:hasta]}»')
    return n


def revisar_clave(app, clave):
    clave_campo = [c for c in campos(app) if c.getRoleName() == 'password text']
    if len(clave_campo) != 1:
        fallas.append(f'{len(clave_campo)} campos de clave')
        return
    campo = clave_campo[0]
    oido = []

    def anotar(evento):
        if evento.source == campo or evento.type.startswith('object:text-changed'):
            oido.append(f'{evento.type} {evento.detail1} {evento.detail2} {evento.any_data}')

    for tipo in ('object:text-changed', 'object:text-caret-moved',
                 'object:property-change:accessible-value',
                 'object:property-change:accessible-name',
                 'object:property-change:accessible-description'):
        pyatspi.Registry.registerEventListener(anotar, tipo)
    campo.queryComponent().grabFocus()
    bucle = GLib.MainLoop()

    def escribir():
        subprocess.run(['xdotool', 'type', '--delay', '60', clave], check=True)
        subprocess.run(['xdotool', 'key', '--delay', '60', 'BackSpace', 'Home', 'End',
                        'ctrl+Left', 'ctrl+Right'], check=True)
        return False

    GLib.timeout_add(300, escribir)
    # Long enough for every event of the keys typed to come.
    GLib.timeout_add(300 + 200 * (len(clave) + 5) + 2000, bucle.quit)
    bucle.run()
    texto = campo.queryText()
    n = texto.characterCount
    leido = [texto.getText(0, -1), campo.name, campo.description]
    for offset in range(n + 1):
        for limite in LIMITES.values():
            leido.append(texto.getTextAtOffset(offset, limite)[0])
    insertados = [o for o in oido if o.startswith('object:text-changed:insert')]
    if len(insertados) < len(clave):
        fallas.append(f'la clave tecleada dio {len(insertados)} eventos: {oido}')
    if n != len(clave) - 1:
        fallas.append(f'la clave tiene {n} caracteres, no {len(clave) - 1}')
    for c in set(clave):
        for o in oido + leido:
            if c in o:
                fallas.append(f'«{c}» de la clave en «{o}»')


def terminar():
    if fallas:
        print('FALLA: ' + '\nFALLA: '.join(fallas[:40]), file=sys.stderr)
        sys.exit(1)


app = esperar_aplicacion()
preguntados = 0
for campo in campos(app):
    preguntados += 1
    preguntar(campo)
if '--clave' in sys.argv:
    revisar_clave(app, sys.argv[sys.argv.index('--clave') + 1])

terminar()
print(f'texto accesible: correcto ({preguntados} campos)')
