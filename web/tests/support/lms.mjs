// A learning-management system on the loopback, as far as a lesson sees one: a launch page
// whose window holds the real SCORM runtime of the npm package scorm-again (SCORM 1.2 or
// 2004) and shows the package's page in a frame; the package's files served as it imported
// them; and the runtime's commits kept, as the system would store them.
import {createServer} from 'node:http';
import {readFileSync} from 'node:fs';
import {dirname, extname, join} from 'node:path';
import {fileURLToPath} from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));
const runtimeDir = join(here, '../node_modules/scorm-again/dist');

const kRuntimes = {
    '1.2': {script: 'scorm12.min.js', make: 'Scorm12API', global: 'API',
            learner: (id, name) => ({core: {student_id: id, student_name: name}})},
    '2004': {script: 'scorm2004.min.js', make: 'Scorm2004API', global: 'API_1484_11',
             learner: (id, name) => ({learner_id: id, learner_name: name})},
};

const kTypes = {'.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.xml': 'application/xml'};

// The launch page: the runtime for `standard` with the learner loaded, the lesson in a frame
// (or nothing, for a test that opens it itself).
function launchPage(standard, learner, lessonUrl) {
    const runtime = kRuntimes[standard];
    const settings = {lmsCommitUrl: '/commit', dataCommitFormat: 'flattened', logLevel: 5, autocommit: false};
    return `<!doctype html>
<html><head><meta charset="utf-8"><title>LMS</title>
<script src="/runtime/${runtime.script}"></script>
<script>
const api = new ${runtime.make}(${JSON.stringify(settings)});
api.loadFromJSON(${JSON.stringify(runtime.learner(learner.id, learner.name))});
window.${runtime.global} = api;
</script></head>
<body style="margin:0">
${lessonUrl ? `<iframe id="lesson" src="${lessonUrl}" style="width:1240px;height:780px;border:0"></iframe>` : ''}
</body></html>`;
}

// Serves the package's `files` (name to contents) under /package/, the launch page at
// /launch?standard=1.2|2004&id=ID&name=NAME[&lesson=URL], and keeps every commit.
export async function serveLms(files) {
    const commits = [];
    const server = createServer((request, response) => {
        const url = new URL(request.url, 'http://loopback');
        if (request.method === 'POST' && url.pathname === '/commit') {
            const chunks = [];
            request.on('data', (chunk) => chunks.push(chunk));
            request.on('end', () => {
                commits.push(JSON.parse(Buffer.concat(chunks).toString('utf8')));
                response.writeHead(200, {'Content-Type': 'application/json'});
                response.end(JSON.stringify({result: true, errorCode: 0}));
            });
            return;
        }
        let body = null;
        if (url.pathname === '/launch') {
            const q = url.searchParams;
            body = launchPage(q.get('standard'), {id: q.get('id'), name: q.get('name')}, q.get('lesson'));
        } else if (url.pathname.startsWith('/runtime/')) {
            body = readFileSync(join(runtimeDir, url.pathname.slice('/runtime/'.length).replace(/[/\\]/g, '')));
        } else if (url.pathname.startsWith('/package/')) {
            body = files.get(decodeURIComponent(url.pathname.slice('/package/'.length))) ?? null;
        }
        if (body === null) {
            response.writeHead(404).end();
            return;
        }
        response.writeHead(200, {'Content-Type': kTypes[extname(url.pathname)] ?? 'text/html; charset=utf-8'});
        response.end(body);
    });
    await new Promise((done) => server.listen(0, '127.0.0.1', done));
    const port = server.address().port;
    return {
        origin: `http://127.0.0.1:${port}`,
        // The same server under another origin, as a page of another site sees it.
        otherOrigin: `http://localhost:${port}`,
        commits,
        // What the system holds after the commits so far: every element as last committed.
        stored: () => Object.assign({}, ...commits),
        close: () => new Promise((done) => {
            server.close(done);
            // The browser keeps its connections open.
            server.closeAllConnections();
        }),
    };
}

// A frame's page as the tests' helpers use a page: its own queries, the keys of the tab.
export function frameAsPage(page, frame) {
    return new Proxy(frame, {
        get(target, key) {
            if (key === 'keyboard') {
                return page.keyboard;
            }
            if (key === 'createCDPSession') {
                return () => page.createCDPSession();
            }
            const value = target[key];
            return typeof value === 'function' ? value.bind(target) : value;
        },
    });
}
