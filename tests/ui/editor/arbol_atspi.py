"""Reads the running editor's accessible tree through AT-SPI, as a screen
reader does, and checks that it reads as the window looks. Exits 1 with the
list of what is wrong."""
import sys

import pyatspi

from atspi_comun import esperar_aplicacion, todos

fallas = []


def texto(nodo):
    t = nodo.queryText()
    return t.getText(0, t.characterCount)


def uno(nodos, rol, nombre):
    hallados = [n for n in nodos if n.getRoleName() == rol and n.name == nombre]
    if len(hallados) != 1:
        fallas.append(f'{len(hallados)} nodos «{rol}» llamados «{nombre}»')
        return None
    return hallados[0]


def revisar(condicion, que):
    if not condicion:
        fallas.append(que)


app = esperar_aplicacion()
ventanas = list(app)
revisar(len(ventanas) == 1, f'{len(ventanas)} ventanas')
ventana = ventanas[0]
revisar(ventana.getRoleName() == 'frame', f'la ventana es «{ventana.getRoleName()}»')
revisar(ventana.name == 'Configuración del ECI - v0608', f'la ventana se llama «{ventana.name}»')

nodos = list(todos(ventana))
for n in nodos:
    revisar(len(n.name.strip()) > 1, f'un nodo «{n.getRoleName()}» sin nombre: «{n.name}»')
    revisar(n.getRoleName() not in ('separator', 'filler'), f'un nodo «{n.getRoleName()}»')

hijos = list(ventana)
lista = uno(hijos, 'page tab list', 'Pestañas')
pestanas = ['ECI', 'Corrector', 'Estudiantes', 'Situaciones']
if lista is not None:
    revisar([p.name for p in lista] == pestanas, f'pestañas {[p.name for p in lista]}')
    revisar(all(p.getRoleName() == 'page tab' for p in lista), 'una pestaña sin rol «page tab»')
    revisar(lista[0].getState().contains(pyatspi.STATE_SELECTED), 'la pestaña ECI no está elegida')
paginas = {nombre: uno(hijos, 'panel', nombre) for nombre in pestanas}

if paginas['ECI'] is not None:
    fecha = uno(list(paginas['ECI']), 'text', 'fecha ECI')
    if fecha is not None:
        revisar(texto(fecha) == '', f'la fecha vacía se lee «{texto(fecha)}»')
        revisar('fecha vacía' in fecha.description and 'día/mes/año' in fecha.description,
                f'la fecha dice «{fecha.description}»')
if paginas['Estudiantes'] is not None:
    uno(list(paginas['Estudiantes']), 'text', 'estudiante nro. 1')
    uno(list(paginas['Estudiantes']), 'text', 'estudiante nro. 60')
if paginas['Situaciones'] is not None:
    fila = list(paginas['Situaciones'])
    uno(fila, 'check box', 'preg/situac 1')
    preg = uno(fila, 'text', 'pregunta de preg/situac 1')
    cons = uno(fila, 'text', 'situación de preg/situac 1')
    area = uno(fila, 'check box', 'área [AEDS] de preg/situac 1')
    if preg is not None:
        revisar(preg.description == 'columna «Situac»', f'«{preg.description}»')
    if cons is not None:
        revisar(cons.description == 'columna «Preg»', f'«{cons.description}»')
    if area is not None:
        revisar(area.description.startswith('Área AEDS'), f'el área dice «{area.description}»')

if fallas:
    print('FALLA: ' + '\nFALLA: '.join(fallas), file=sys.stderr)
    sys.exit(1)
print(f'árbol accesible: correcto ({len(nodos)} nodos)')
