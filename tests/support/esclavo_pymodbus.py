#!/usr/bin/python3
"""A Modbus slave for the link tests, on pymodbus: Modbus/TCP on 127.0.0.1, or RTU/ASCII on a serial
device (one end of a socat pty pair).

Prints "listo <port>" once it listens (the TCP port it bound, or 0 for a serial device) and then
takes commands on stdin, one per line:
  silencio            stop answering (requests are still counted)
  responder           answer again
  fijar <dir> <v>...  holding registers from wire address <dir>
  demora <ms>         answer every later request <ms> late (0: at once)
  cuenta              prints "cuenta <n>", the requests seen so far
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

    def __init__(self, unidad, esclavo):
        super().__init__(slaves={unidad: esclavo}, single=False)
        self.unidad = unidad
        self.esclavo = esclavo
        self.silencio = False
        self.cuenta = 0
        self.demora = 0.0   # seconds each reply is held back

    def __getitem__(self, unidad):
        self.cuenta += 1
        if self.silencio or unidad != self.unidad:
            raise NoSuchSlaveException(f"unidad {unidad} no atendida")
        return self.esclavo


def enviar_con_demora(manejador, enviar, datos):
    """Sends a reply now, or after the slave's delay when the transport is still open then."""
    demora = manejador.server.context.demora
    if demora <= 0:
        enviar(datos)
        return

    def tarde():
        if manejador.transport is not None and not manejador.transport.is_closing():
            enviar(datos)

    asyncio.get_running_loop().call_later(demora, tarde)


class ManejadorTcp(ModbusConnectedRequestHandler):
    """Holds each reply back by the slave's delay."""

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
        print(f"cuenta {contexto.cuenta}", flush=True)
        return
    elif orden == "fin":
        fin.set()
        return
    print(f"ok {orden}", flush=True)


async def principal(args):
    bloque = ModbusSequentialDataBlock(0, [0] * args.tamano)
    esclavo = ModbusSlaveContext(hr=bloque, zero_mode=True)
    contexto = Contexto(args.unidad, esclavo)
    contexto.demora = args.demora / 1000.0
    for registro in args.reg:
        direccion, valores = registro.split(":", 1)
        esclavo.setValues(3, int(direccion), [int(v) & 0xFFFF for v in valores.split(",")])

    fin = asyncio.Event()
    if args.modo == "tcp":
        servidor = ModbusTcpServer(contexto, ModbusSocketFramer, address=("127.0.0.1", args.tcp),
                                   handler=ManejadorTcp, ignore_missing_slaves=True)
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
    args = analizador.parse_args()
    logging.basicConfig(level=logging.CRITICAL)
    try:
        asyncio.run(principal(args))
    except Exception as exc:  # pylint: disable=broad-except
        print(f"error {exc}", flush=True)
        sys.exit(1)


if __name__ == "__main__":
    main()
