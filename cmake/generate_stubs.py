#!/usr/bin/env python3
"""Writes one abstract client class for each service of the protocol.

Usage: generate_stubs.py OUTPUT_FOLDER FILE.proto...

`service PlayerService` becomes `Serverproto::APlayerService` in player_service_stub.h. All bodies go into
stubs.cpp, and a table of every call into rpc_calls.cpp. A file whose text would not change is left
untouched.
"""

import re
import sys
from dataclasses import dataclass
from pathlib import Path

COMMENT = re.compile(r"//.*")
SERVICE = re.compile(r"^service (\w+) \{(.*?)^\}", re.MULTILINE | re.DOTALL)
RPC = re.compile(r"rpc\s+(\w+)\s*\((\w+)\)\s*returns\s*\((\w+)\)\s*(;|\{[^}]*\})")
ALLOW_PARALLEL = re.compile(r"\(allow_parallel\)\s*=\s*true")

HEADER = """\
// Generated from the protocol. Do not edit.
#pragma once

#include "net/game_service_client.h"

namespace Serverproto {{

class {stub} : public Taviolo::AGameServiceClient {{
public:
{calls}
protected:
{members}}};

}}  // namespace Serverproto
"""

CALL = """\
    void {method}(const Message<{request}>& request, RpcCallbacks<{response}> callbacks = {{}});
"""

MEMBERS = """\
    virtual void {method}ServiceSuccess(const Message<{response}>& response, bool isCachedResponse);
    Message<{response}> GetCachedResponse(const Message<{request}>& request);
    void CacheResponse(const Message<{request}>& request, const Message<{response}>& response,
                       const serverproto::CacheSettings& settings);
"""

SOURCE = """\
// Generated from the protocol. Do not edit.
{includes}
namespace Serverproto {{
{bodies}
}}  // namespace Serverproto
"""

BODIES = """
void {stub}::{method}(const Message<{request}>& request, RpcCallbacks<{response}> callbacks) {{
    Call("{name}", request, &{stub}::{method}ServiceSuccess, std::move(callbacks), {allow_parallel});
}}

void {stub}::{method}ServiceSuccess(const Message<{response}>&, bool) {{}}

Message<{response}> {stub}::GetCachedResponse(const Message<{request}>& request) {{
    return TryGetCachedResponse<{response}>("{name}", request.Get());
}}

void {stub}::CacheResponse(const Message<{request}>& request, const Message<{response}>& response,
                           const serverproto::CacheSettings& settings) {{
    AServiceClient::CacheResponse("{name}", request.Get(), response.Get(), settings);
}}
"""


CALLS = """\
// Generated from the protocol. Do not edit.
// Every call of the protocol, by its name, made with an empty request through the client bound for its
// service. Only the fuzz targets link it.
#include <span>
#include <string_view>
#include <vector>

#include "engine/di/container.h"
#include "framework/rpc/service_client.h"
{includes}
namespace Serverproto {{

struct RpcCall {{
    std::string_view Name;
    void (*Send)(Engine::Container& container);
}};

namespace {{

template <class TStub>
TStub* FindClient(Engine::Container& container) {{
    for (const Engine::Ref<Tessark::AServiceClient>& client : container.ResolveAll<Tessark::AServiceClient>()) {{
        if (auto* stub = dynamic_cast<TStub*>(client.Get())) {{
            return stub;
        }}
    }}
    return nullptr;
}}

const RpcCall CALLS[] = {{
{calls}}};

}}  // namespace

extern const std::span<const RpcCall> RPC_CALLS = CALLS;

}}  // namespace Serverproto
"""

CALL_ENTRY = """\
    {{"{name}", [](Engine::Container& container) {{
         if (auto* client = FindClient<{stub}>(container)) {{
             client->{method}(Engine::NewMessage<{request}>());
         }}
     }}}},
"""


@dataclass
class Service:
    name: str
    rpcs: list

    @property
    def header_name(self):
        return re.sub(r"(?<!^)(?=[A-Z])", "_", self.name).lower() + "_stub.h"

    def fill(self, template):
        return "".join(template.format(stub="A" + self.name, **rpc) for rpc in self.rpcs)


def read_rpc(name, request, response, options):
    return {
        "name": name,
        "method": "".join(word[:1].upper() + word[1:] for word in name.split("_")),
        "request": "serverproto::" + request,
        "response": "serverproto::" + response,
        "allow_parallel": "true" if ALLOW_PARALLEL.search(options) else "false",
    }


def read_services(path):
    for name, body in SERVICE.findall(COMMENT.sub("", path.read_text())):
        rpcs = [read_rpc(*parts) for parts in RPC.findall(body)]
        if len(rpcs) != len(re.findall(r"^\s*rpc\s", body, re.MULTILINE)):
            sys.exit(f"{path}: cannot read every rpc of service {name}")
        yield Service(name, rpcs)


def write_if_changed(path, text):
    if not path.exists() or path.read_text() != text:
        path.write_text(text)


def main():
    folder, *files = map(Path, sys.argv[1:])
    folder.mkdir(parents=True, exist_ok=True)
    services = [service for file in files for service in read_services(file)]
    for service in services:
        text = HEADER.format(stub="A" + service.name, calls=service.fill(CALL), members=service.fill(MEMBERS))
        write_if_changed(folder / service.header_name, text)
    includes = "".join(f'#include "net/stubs/{service.header_name}"\n' for service in services)
    bodies = "".join(service.fill(BODIES) for service in services)
    write_if_changed(folder / "stubs.cpp", SOURCE.format(includes=includes, bodies=bodies))
    calls = "".join(service.fill(CALL_ENTRY) for service in services)
    write_if_changed(folder / "rpc_calls.cpp", CALLS.format(includes=includes, calls=calls))


if __name__ == "__main__":
    main()
