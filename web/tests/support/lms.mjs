// A learning-management system on the loopback, as far as a lesson sees one: a launch page
// whose window holds the real SCORM runtime of the npm package scorm-again (SCORM 1.2 or
// 2004) and shows the package's page in a frame; the package's files served as it imported
// them; and the runtime's commits kept, as the system would store them. A relaunch gives the
// lesson back what the system keeps of the attempt, as a system does for a suspended one.
import {createServer} from 'node:http';
import {readFileSync} from 'node:fs';
import {dirname, extname, join} from 'node:path';
import {fileURLToPath} from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));
const runtimeDir = join(here, '../node_modules/scorm-again/dist');

const kRuntimes = {
    '1.2': {script: 'scorm12.min.js', make: 'Scorm12API', global: 'API', set: 'LMSSetValue', suspendLimit: 4096,
            learner: (id, name) => ({core: {student_id: id, student_name: name}}),
            // What the system gives back on a relaunch of an attempt left with exit "suspend".
            resumed: (kept, totalSeconds) => ({
                core: {entry: 'resume', total_time: timespanOf(totalSeconds), lesson_status: kept['cmi.core.lesson_status']},
                suspend_data: kept['cmi.suspend_data'], interactions: interactionsOf(kept),
            }),
            sessionSeconds: (kept) => secondsOfTimespan(kept['cmi.core.session_time']),
            launchData: /<adlcp:datafromlms>([^<]*)<\/adlcp:datafromlms>/},
    '2004': {script: 'scorm2004.min.js', make: 'Scorm2004API', global: 'API_1484_11', set: 'SetValue', suspendLimit: 64000,
             learner: (id, name) => ({learner_id: id, learner_name: name}),
             resumed: (kept, totalSeconds) => ({
                 entry: 'resume', total_time: `PT${Math.round(totalSeconds * 100) / 100}S`, suspend_data: kept['cmi.suspend_data'],
                 completion_status: kept['cmi.completion_status'], interactions: interactionsOf(kept),
             }),
             sessionSeconds: (kept) => secondsOfDuration(kept['cmi.session_time']),
             launchData: /<adlcp:dataFromLMS>([^<]*)<\/adlcp:dataFromLMS>/},
};

// The interactions the attempt holds, as the runtime loads them: from "cmi.interactions.0.id" and
// the like to [{id, ...}].
function interactionsOf(kept) {
    const interactions = [];
    for (const [element, value] of Object.entries(kept)) {
        const path = /^cmi\.interactions\.(\d+)\.(.+)$/.exec(element);
        if (!path) {
            continue;
        }
        let at = (interactions[Number(path[1])] ??= {});
        const names = path[2].split('.');
        for (const [i, name] of names.entries()) {
            if (i === names.length - 1) {
                at[name] = value;
            } else {
                at = (at[name] ??= /^\d+$/.test(names[i + 1]) ? [] : {});
            }
        }
    }
    return interactions;
}

// SCORM 1.2's "HHHH:MM:SS.SS" and 2004's "PT1H2M3.5S", in seconds.
function secondsOfTimespan(text = '0:0:0') {
    const [hours, minutes, seconds] = text.split(':').map(Number);
    return hours * 3600 + minutes * 60 + seconds;
}
function secondsOfDuration(text = 'PT0S') {
    const [, hours = 0, minutes = 0, seconds = 0] = /^PT(?:([\d.]+)H)?(?:([\d.]+)M)?(?:([\d.]+)S)?$/.exec(text) ?? [];
    return Number(hours) * 3600 + Number(minutes) * 60 + Number(seconds);
}
function timespanOf(seconds) {
    const two = (n) => String(n).padStart(2, '0');
    return `${String(Math.floor(seconds / 3600)).padStart(4, '0')}:${two(Math.floor(seconds / 60) % 60)}:`
        + `${(seconds % 60).toFixed(2).padStart(5, '0')}`;
}
export const sessionSeconds = (version, kept) => kRuntimes[version].sessionSeconds(kept);

const kTypes = {'.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.xml': 'application/xml'};

// The launch page: the runtime for `standard` with the learner and the package's launch data
// loaded, and what the system keeps of the attempt when it is a relaunch (`resumed`); the
// lesson in a frame (or nothing, for a test that opens it itself). A strict system refuses a
// cmi.suspend_data longer than its standard's limit, as the standard allows it to.
function launchPage(standard, learner, lessonUrl, {session, launchData, resumed, strict}) {
    const runtime = kRuntimes[standard];
    const settings = {lmsCommitUrl: `/commit?session=${session}`, dataCommitFormat: 'flattened', logLevel: 5,
                      autocommit: false};
    const data = {...runtime.learner(learner.id, learner.name), launch_data: launchData, ...resumed};
    if (resumed?.core) {
        Object.assign(data.core, runtime.learner(learner.id, learner.name).core);
    }
    return `<!doctype html>
<html><head><meta charset="utf-8"><title>LMS</title>
<script src="/runtime/${runtime.script}"></script>
<script>
const api = new ${runtime.make}(${JSON.stringify(settings)});
api.loadFromJSON(${JSON.stringify(data)});
${strict ? `const set = api.${runtime.set}.bind(api);
api.${runtime.set} = (element, value) =>
    element === 'cmi.suspend_data' && String(value).length > ${runtime.suspendLimit} ? 'false' : set(element, value);` : ''}
window.${runtime.global} = api;
</script></head>
<body style="margin:0">
${lessonUrl ? `<iframe id="lesson" src="${lessonUrl}" style="width:1240px;height:780px;border:0"></iframe>` : ''}
</body></html>`;
}

// Serves the package's `files` (name to contents) under /package/, the launch page at
// /launch?standard=1.2|2004&id=ID&name=NAME[&lesson=URL][&strict=1][&relaunch=1], and keeps
// every commit, by session. A relaunch is the next session of the same attempt.
export async function serveLms(files) {
    const commits = [];
    const sessions = [];
    const launchData = (standard) =>
        kRuntimes[standard].launchData.exec(files.get('imsmanifest.xml')?.toString('utf8') ?? '')?.[1] ?? '';
    const server = createServer((request, response) => {
        const url = new URL(request.url, 'http://loopback');
        if (request.method === 'POST' && url.pathname === '/commit') {
            const chunks = [];
            request.on('data', (chunk) => chunks.push(chunk));
            request.on('end', () => {
                const values = JSON.parse(Buffer.concat(chunks).toString('utf8'));
                commits.push(values);
                Object.assign(sessions[Number(url.searchParams.get('session'))], values);
                response.writeHead(200, {'Content-Type': 'application/json'});
                response.end(JSON.stringify({result: true, errorCode: 0}));
            });
            return;
        }
        let body = null;
        if (url.pathname === '/launch') {
            const q = url.searchParams;
            const standard = q.get('standard');
            const kept = Object.assign({}, ...commits);
            const totalSeconds = sessions.reduce((sum, values) => sum + kRuntimes[standard].sessionSeconds(values), 0);
            const resumed = q.has('relaunch') && [kept['cmi.core.exit'], kept['cmi.exit']].includes('suspend')
                ? kRuntimes[standard].resumed(kept, totalSeconds) : undefined;
            sessions.push({});
            body = launchPage(standard, {id: q.get('id'), name: q.get('name')}, q.get('lesson'), {
                session: sessions.length - 1, launchData: launchData(standard), resumed, strict: q.has('strict'),
            });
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
        // What each session committed, every element as last committed in it.
        sessions,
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
