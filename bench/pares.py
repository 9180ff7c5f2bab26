#!/usr/bin/env python3
"""Paired comparisons of the program against its floors, run by hand
(bench/arranque.sh, bench/lote.sh): A B A B ..., each pair's ratio A/B, and
the median with the smallest and largest ratio, since absolute times on a
shared machine are noisy.

  pares.py arranque --construccion BUILD --pares N
      start-up to the first frame and peak memory: the editor against a
      window with one QLineEdit, on the platform the environment names
      (QT_QPA_PLATFORM and DISPLAY)
  pares.py lote --construccion BUILD --pares N --examenes 200 --carpeta DIR
      --planillas --reemplazar and --resumen over that many exams, one
      process per exam and one call with all, against the same files
      written by a bare C durable-write loop (escritura_durable), and by
      the same loop in a program that loads Qt Core and calls none of it
      (escritura_durable_qt): what any program on the system's shared Qt
      Core pays before its first line
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import time


def resumen(razones):
    return f"{statistics.median(razones):.2f} ({min(razones):.2f}–{max(razones):.2f})"


def arranque(opciones):
    bench = os.path.join(opciones.construccion, "bench")
    programas = {"editor": opciones.editor or os.path.join(bench, "arranque_editor"),
                 "una línea": os.path.join(bench, "arranque_linea")}
    medidas = {nombre: [] for nombre in programas}

    def correr(programa):
        entorno = dict(os.environ)
        entorno["ECIZEP_T0"] = str(time.time_ns())
        proceso = subprocess.Popen([programa], env=entorno, stdout=subprocess.PIPE,
                                   stderr=subprocess.DEVNULL)
        salida = proceso.stdout.read().decode()
        _, estado, uso = os.wait4(proceso.pid, 0)
        proceso.returncode = os.waitstatus_to_exitcode(estado)
        if proceso.returncode != 0 or not salida.strip():
            sys.exit(f"{programa} terminó con {proceso.returncode}")
        ms, kib = salida.split()
        # first frame (ms), peak memory at the first frame and at the end (MiB)
        return float(ms), int(kib) / 1024, uso.ru_maxrss / 1024

    for nombre, programa in programas.items():  # one run each to warm the caches
        correr(programa)
    for _ in range(opciones.pares):
        for nombre, programa in programas.items():
            medidas[nombre].append(correr(programa))
    plataforma = os.environ.get("QT_QPA_PLATFORM", "?")
    print(f"arranque, {plataforma}, {opciones.pares} pares (editor, una línea, editor...): "
          f"{programas['editor']}")
    titulos = ["primer cuadro (ms)", "memoria al primer cuadro (MiB)", "memoria máxima (MiB)"]
    for i, titulo in enumerate(titulos):
        a = [m[i] for m in medidas["editor"]]
        b = [m[i] for m in medidas["una línea"]]
        razones = [x / y for x, y in zip(a, b)]
        print(f"  {titulo:32} editor {statistics.median(a):7.1f}  una línea "
              f"{statistics.median(b):7.1f}  razón {resumen(razones)}")


def lote(opciones):
    app = os.path.join(opciones.construccion, "src", "app")
    cli = os.path.join(app, "ecizep-cli")
    ventana = opciones.ventana or os.path.join(app, "ecizep")
    piso = os.path.join(opciones.construccion, "bench", "escritura_durable")
    piso_qt = piso + "_qt"
    raiz = os.path.abspath(opciones.carpeta)
    shutil.rmtree(raiz, ignore_errors=True)
    planillas = os.path.join(raiz, "planillas")
    resumenes = os.path.join(raiz, "resumenes")
    modelo = os.path.join(raiz, "modelo")
    os.makedirs(planillas)
    os.makedirs(modelo)
    ejemplo = opciones.examen
    nombres = [f"examen{i:03}" for i in range(opciones.examenes)]
    zep_planillas = []
    zep_resumenes = []
    for n in nombres:
        zep = os.path.join(planillas, n + ".zep")
        shutil.copyfile(ejemplo, zep)
        zep_planillas.append(zep)
        carpeta = os.path.join(resumenes, n)
        os.makedirs(carpeta)
        zep = os.path.join(carpeta, "examen.zep")
        shutil.copyfile(ejemplo, zep)
        zep_resumenes.append(zep)
    # The bytes the program writes, which the floor copies to the same names.
    subprocess.run([cli, "--planillas", "--reemplazar", *zep_planillas], check=True)
    subprocess.run([cli, "--resumen", *zep_resumenes], check=True)
    pares_planillas = []
    pares_resumen = []
    for n in nombres:
        uno = []
        for tipo in ("estudiantes", "correctores"):
            destino = os.path.join(planillas, f"{n}-{tipo}.dat")
            origen = os.path.join(modelo, f"{n}-{tipo}.dat")
            shutil.copyfile(destino, origen)
            uno.append(f"{origen}={destino}")
        pares_planillas.append(uno)
        destino = os.path.join(resumenes, n, "ECI.TXT")
        origen = os.path.join(modelo, f"{n}-ECI.TXT")
        shutil.copyfile(destino, origen)
        pares_resumen.append([f"{origen}={destino}"])

    def cada_uno(ordenes):
        def correr():
            for orden in ordenes:
                subprocess.run(orden, check=True)
        return correr

    def una(orden):
        return lambda: subprocess.run(orden, check=True)

    def casos_de(orden, zeps, pares):
        todos = [x for p in pares for x in p]
        return [
            (f"{orden}, un proceso por examen",
             cada_uno([[cli, *orden.split(), z] for z in zeps]),
             cada_uno([[piso, *p] for p in pares]),
             cada_uno([[piso_qt, *p] for p in pares]),
             cada_uno([[ventana, *orden.split(), z] for z in zeps])),
            (f"{orden}, una llamada",
             una([cli, *orden.split(), *zeps]),
             una([piso, *todos]),
             una([piso_qt, *todos]),
             una([ventana, *orden.split(), *zeps])),
        ]

    casos = (casos_de("--planillas --reemplazar", zep_planillas, pares_planillas) +
             casos_de("--resumen", zep_resumenes, pares_resumen))
    print(f"lote de {opciones.examenes} exámenes en {raiz}, {opciones.pares} pares "
          f"(ecizep-cli, piso en C, el piso con Qt Core, ecizep, ...), ecizep: {ventana}")
    for titulo, programa, suelo, suelo_qt, por_ventana in casos:
        tiempos = {"cli": [], "piso": [], "piso_qt": [], "ventana": []}
        for _ in range(opciones.pares):
            for clave, correr in (("cli", programa), ("piso", suelo), ("piso_qt", suelo_qt),
                                  ("ventana", por_ventana)):
                inicio = time.perf_counter()
                correr()
                tiempos[clave].append(time.perf_counter() - inicio)

        def razon(a, b):
            return resumen([x / y for x, y in zip(tiempos[a], tiempos[b])])

        mediana = {clave: statistics.median(t) for clave, t in tiempos.items()}
        print(f"  {titulo}: ecizep-cli {mediana['cli']:.3f} s, piso {mediana['piso']:.3f} s, "
              f"piso con Qt Core {mediana['piso_qt']:.3f} s, ecizep {mediana['ventana']:.3f} s")
        print(f"    ecizep-cli/piso {razon('cli', 'piso')}, "
              f"piso con Qt Core/piso {razon('piso_qt', 'piso')}, "
              f"ecizep-cli/piso con Qt Core {razon('cli', 'piso_qt')}, "
              f"ecizep/piso {razon('ventana', 'piso')}")
    shutil.rmtree(raiz, ignore_errors=True)


def main():
    analizador = argparse.ArgumentParser(description=__doc__,
                                         formatter_class=argparse.RawDescriptionHelpFormatter)
    analizador.add_argument("que", choices=["arranque", "lote"])
    analizador.add_argument("--construccion", default="build")
    analizador.add_argument("--pares", type=int, default=20)
    analizador.add_argument("--examenes", type=int, default=200)
    analizador.add_argument("--carpeta", default="build/bench-lote")
    analizador.add_argument("--examen", default="tests/fuzz/semillas/ejemplo.zep")
    analizador.add_argument("--editor", help="another build's arranque_editor, against the same floor")
    analizador.add_argument("--ventana", help="another build's ecizep, in place of this one's")
    opciones = analizador.parse_args()
    (arranque if opciones.que == "arranque" else lote)(opciones)


if __name__ == "__main__":
    main()
