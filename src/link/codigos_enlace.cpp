/*
 * Turns a link result code into its display text and decides whether that code marks the link
 * disconnected. Both functions split the codes the same way: 0 is success, below 255 a slave
 * exception, and higher values are looked up case by case.
 */
#include "link/codigos_enlace.h"

// ---------------------------------------------------------------------------------------------
// Result texts: one table for every link result code

QString fsTextoError(qint32 iCodigoError)
{
    if (iCodigoError == 0) return "OK";
    // Every code below 255 other than 0, negatives included, gets the exception text. Code 255
    // falls through to the switch default.
    if (iCodigoError < 255) return "Slave Device Exception Response";
    switch (iCodigoError) {
    case 256: return "Invalid Connection Handle";
    case 257: return "Message Overrun";
    case 258: return "Invalid Point Address";
    case 259: return "Invalid Slave Node Address";
    case 260: return "Invalid Length";
    case 261: return "Unsupported Modbus Command";
    case 263: return "Slave Device Time-Out";
    case 264: return "Invalid Transmission Mode";
    case 265: return "Invalid CRC In Slave Response";
    case 266: return "Connection Not Established";
    case 267: return "Invalid Slave Response";
    case 272: return "Invalid modbus/TCP Command";
    case 1001: return "Error Conectando";
    case 1002: return "Error De Detección";
    case 1003: return "Otro Error";
    case 1004: return "Error de Modelo";
    case 1005: return "Otro Error";
    default: return "Error no Catalogado";
    }
}

bool fbErrorInterruptor(qint32 iCodigoError)
{
    // Codes below 255, 0 included, never disconnect. Above that, only the eight listed codes keep
    // the link, so 255, 262, 1001, 1004 or any uncatalogued code returns true.
    if (iCodigoError < 255) return false;
    switch (iCodigoError) {
    case 257:
    case 260:
    case 261:
    case 265:
    case 267:
    case 272:
    case 1002:
    case 1003:
        return false;
    default:
        return true;
    }
}

