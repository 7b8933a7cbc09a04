// Usage: node tools/validate.mjs FOLDER
// Checks every model (.glb) and clip (.anim) below FOLDER against the glTF rules. Prints each error and warning, one
// line each, and exits with 1 if there are any, with 2 if there is nothing to check.
import { readdir, readFile } from 'node:fs/promises';
import { join, relative } from 'node:path';
import validator from 'gltf-validator';

const ErrorSeverity = 0, WarningSeverity = 1;

async function* filesBelow(folder) {
    for (const entry of await readdir(folder, { withFileTypes: true })) {
        const path = join(folder, entry.name);
        if (entry.isDirectory())
            yield* filesBelow(path);
        else if (/\.(glb|anim)$/i.test(entry.name))
            yield path;
    }
}

const folder = process.argv[2];
if (!folder) {
    console.error('usage: node validate.mjs FOLDER');
    process.exit(2);
}

let checked = 0, faults = 0;
for await (const file of filesBelow(folder)) {
    const report = await validator.validateBytes(new Uint8Array(await readFile(file)), {
        uri: relative(folder, file),
        maxIssues: 0,
        // Our files hold all their data; a reference to another file is itself a fault.
        externalResourceFunction: (uri) => Promise.reject(new Error(`refers to the file ${uri}`)),
    });
    ++checked;
    for (const issue of report.issues.messages) {
        if (issue.severity !== ErrorSeverity && issue.severity !== WarningSeverity)
            continue;
        ++faults;
        const kind = issue.severity === ErrorSeverity ? 'error' : 'warning';
        console.log(`${report.uri}: ${kind} ${issue.code} at ${issue.pointer ?? '/'}: ${issue.message}`);
    }
}
console.log(`${checked} files checked, ${faults} errors and warnings`);
process.exit(checked === 0 ? 2 : faults > 0 ? 1 : 0);
