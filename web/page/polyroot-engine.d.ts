// The loader that emscripten writes for the engine (a module factory).
export default function createEngine(options?: object): Promise<unknown>;
