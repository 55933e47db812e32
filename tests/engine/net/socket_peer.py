"""An independent WebSocket server for web_socket_test.cpp.

Usage: socket_peer.py [CERTIFICATE KEY]

Prints its port, and runs until its input closes. It echoes every message but a few commands.
"""

import asyncio
import http
import ssl
import sys

import websockets


async def answer(socket):
    async for message in socket:
        if message == "fragments":
            await socket.send([b"one ", b"two ", b"three"])
        elif message == "ping":
            await (await socket.ping())
            await socket.send("pong seen")
        elif message == "close":
            await socket.close(4321, "done here")
        elif message == "drop":
            socket.transport.abort()
        else:
            await socket.send(message)


async def serve(socket):
    try:
        await answer(socket)
    except websockets.ConnectionClosed:
        pass


async def refuse_some(path, headers):
    return (http.HTTPStatus.UNAUTHORIZED, [], b"") if path == "/private" else None


async def main():
    tls = None
    if len(sys.argv) > 1:
        tls = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        tls.load_cert_chain(*sys.argv[1:])
    options = {"ssl": tls, "max_size": None, "process_request": refuse_some}
    async with websockets.serve(serve, "127.0.0.1", 0, **options) as server:
        print(server.sockets[0].getsockname()[1], flush=True)
        await asyncio.to_thread(sys.stdin.read)


asyncio.run(main())
