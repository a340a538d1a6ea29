#!/usr/bin/python3
"""A Modbus slave for the link tests, on pymodbus: Modbus/TCP on 127.0.0.1, or RTU/ASCII on a serial
device (one end of a socat pty pair).

Prints "listo <port>" once it listens (the TCP port it bound, or 0 for a serial device) and then
takes commands on stdin, one per line:
  silencio            stop answering (requests are still counted)
  responder           answer again
  fijar <dir> <v>...  holding registers from wire address <dir>
  demora <ms>         answer every later request <ms> late (0: at once)
  cuenta [<unidad>]   prints "cuenta <n>", the requests seen so far (for that unit only)
  registro            prints "registro" and one item "unidad:dir:cantidad:otras" per request seen
                      (function 3 over TCP), where otras counts the requests still unanswered
                      when it arrived; "olvidar" empties the log
  fin                 ends
"""
import argparse
import asyncio
import logging
import sys

from pymodbus.datastore import ModbusSequentialDataBlock, ModbusServerContext, ModbusSlaveContext
from pymodbus.exceptions import NoSuchSlaveException
from pymodbus.server.async_io import (ModbusConnectedRequestHandler, ModbusSerialServer,
                                      ModbusSingleRequestHandler, ModbusTcpServer)
from pymodbus.transaction import ModbusAsciiFramer, ModbusRtuFramer, ModbusSocketFramer


class Contexto(ModbusServerContext):
    """One slave at one unit; silent (no reply at all) for other units and while silenced."""

    def __init__(self, unidad, esclavo, otros=None):
        esclavos = {unidad: esclavo}
        esclavos.update(otros or {})
        super().__init__(slaves=esclavos, single=False)
        self.unidad = unidad
        self.esclavo = esclavo
        self.esclavos = esclavos
        self.silencio = False
        self.cuenta = 0
        self.cuentas = {}
        self.demora = 0.0   # seconds each reply is held back
        self.registro = []  # (unit, wire address, count, requests unanswered on arrival)
        self.en_vuelo = 0

    def slaves(self):
        # With several slaves every unit's frame reaches __getitem__, so silent units are counted too.
        if len(self.esclavos) > 1:
            return list(range(1, 248))
        return super().slaves()

    def __getitem__(self, unidad):
        self.cuenta += 1
        self.cuentas[unidad] = self.cuentas.get(unidad, 0) + 1
        if self.silencio or unidad not in self.esclavos:
            raise NoSuchSlaveException(f"unidad {unidad} no atendida")
        return self.esclavos[unidad]


def enviar_con_demora(manejador, enviar, datos):
    """Sends a reply now, or after the slave's delay when the transport is still open then."""
    contexto = manejador.server.context
    manejador.respuesta_programada = True
    demora = contexto.demora
    if demora <= 0:
        contexto.en_vuelo = max(0, contexto.en_vuelo - 1)
        enviar(datos)
        return

    def tarde():
        contexto.en_vuelo = max(0, contexto.en_vuelo - 1)
        if manejador.transport is not None and not manejador.transport.is_closing():
            enviar(datos)

    asyncio.get_running_loop().call_later(demora, tarde)


class ManejadorTcp(ModbusConnectedRequestHandler):
    """Holds each reply back by the slave's delay and logs every request."""

    def execute(self, request, *addr):
        contexto = self.server.context
        contexto.registro.append((request.unit_id, getattr(request, "address", -1),
                                  getattr(request, "count", -1), contexto.en_vuelo))
        contexto.en_vuelo += 1
        self.respuesta_programada = False
        super().execute(request, *addr)
        if not self.respuesta_programada:   # silent: nothing will answer it
            contexto.en_vuelo = max(0, contexto.en_vuelo - 1)

    def _send_(self, data):
        enviar_con_demora(self, super()._send_, data)


class ManejadorSerie(ModbusSingleRequestHandler):
    """Holds each reply back by the slave's delay."""

    def _send_(self, data):
        enviar_con_demora(self, super()._send_, data)


def responder(linea, contexto, fin):
    partes = linea.split()
    if not partes:
        return
    orden = partes[0]
    if orden == "silencio":
        contexto.silencio = True
    elif orden == "responder":
        contexto.silencio = False
    elif orden == "fijar" and len(partes) >= 3:
        valores = [int(v) & 0xFFFF for v in partes[2:]]
        contexto.esclavo.setValues(3, int(partes[1]), valores)
    elif orden == "demora" and len(partes) == 2:
        contexto.demora = int(partes[1]) / 1000.0
    elif orden == "cuenta":
        if len(partes) >= 2:
            print(f"cuenta {contexto.cuentas.get(int(partes[1]), 0)}", flush=True)
        else:
            print(f"cuenta {contexto.cuenta}", flush=True)
        return
    elif orden == "registro":
        items = " ".join(f"{u}:{d}:{c}:{v}" for u, d, c, v in contexto.registro)
        print(f"registro {items}".rstrip(), flush=True)
        return
    elif orden == "olvidar":
        contexto.registro.clear()
    elif orden == "fin":
        fin.set()
        return
    print(f"ok {orden}", flush=True)


async def principal(args):
    bloque = ModbusSequentialDataBlock(0, [0] * args.tamano)
    esclavo = ModbusSlaveContext(hr=bloque, zero_mode=True)
    otros = {}
    for registro in args.esclavo:
        unidad, direccion, valores = registro.split(":", 2)
        unidad = int(unidad)
        if unidad not in otros:
            otros[unidad] = ModbusSlaveContext(hr=ModbusSequentialDataBlock(0, [0] * args.tamano), zero_mode=True)
        otros[unidad].setValues(3, int(direccion), [int(v) & 0xFFFF for v in valores.split(",")])
    contexto = Contexto(args.unidad, esclavo, otros)
    contexto.demora = args.demora / 1000.0
    for registro in args.reg:
        direccion, valores = registro.split(":", 1)
        esclavo.setValues(3, int(direccion), [int(v) & 0xFFFF for v in valores.split(",")])

    fin = asyncio.Event()
    if args.modo == "tcp":
        servidor = ModbusTcpServer(contexto, ModbusSocketFramer, address=("127.0.0.1", args.tcp),
                                   handler=ManejadorTcp, ignore_missing_slaves=True,
                                   allow_reuse_address=True)   # a restart on the same port
        tarea = asyncio.create_task(servidor.serve_forever())
        await servidor.serving
        puerto = servidor.server.sockets[0].getsockname()[1]
    else:
        framer = ModbusRtuFramer if args.modo == "rtu" else ModbusAsciiFramer
        servidor = ModbusSerialServer(contexto, framer, port=args.dispositivo, baudrate=9600,
                                      handler=ManejadorSerie, ignore_missing_slaves=True)
        await servidor.start()   # raises when the device does not open
        tarea = asyncio.create_task(servidor.serve_forever())
        puerto = 0
    print(f"listo {puerto}", flush=True)

    bucle = asyncio.get_running_loop()

    def leer_entrada():
        linea = sys.stdin.readline()
        if not linea:
            fin.set()
            return
        responder(linea, contexto, fin)

    bucle.add_reader(sys.stdin.fileno(), leer_entrada)
    await fin.wait()
    bucle.remove_reader(sys.stdin.fileno())
    tarea.cancel()
    await servidor.shutdown()


def main():
    analizador = argparse.ArgumentParser()
    analizador.add_argument("--modo", choices=["tcp", "rtu", "ascii"], default="tcp")
    analizador.add_argument("--tcp", type=int, default=0, help="TCP port, 0 picks a free one")
    analizador.add_argument("--dispositivo", default="")
    analizador.add_argument("--unidad", type=int, default=1)
    analizador.add_argument("--tamano", type=int, default=200)
    analizador.add_argument("--demora", type=int, default=0, help="ms each reply is held back")
    analizador.add_argument("--reg", action="append", default=[], help="dir:v1,v2,...")
    analizador.add_argument("--esclavo", action="append", default=[],
                            help="unidad:dir:v1,v2,... one more slave at that unit (several units per peer)")
    args = analizador.parse_args()
    logging.basicConfig(level=logging.CRITICAL)
    try:
        asyncio.run(principal(args))
    except Exception as exc:  # pylint: disable=broad-except
        print(f"error {exc}", flush=True)
        sys.exit(1)


if __name__ == "__main__":
    main()
