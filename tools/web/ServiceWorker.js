// A page's service worker: keeps the page's files for play without a network. They are all
// fetched at once into a cache named after this build (a digest of the files), and served from
// it; a new build's worker fetches its own set whole before it takes over and drops the older
// sets, so that a page never mixes an older program with newer data.
var prefix = '@PAGE_KEY@-';
var cacheName = prefix + '@PAGE_VERSION@';
var files = [@PAGE_FILES@];
// Files the page fetches only on some screens (the denser pictures): kept once fetched.
var later = [@PAGE_LATER@];

self.addEventListener('install', function (event) {
    event.waitUntil(caches.open(cacheName)
                        .then(function (cache) { return cache.addAll(files); })
                        .then(function () { return self.skipWaiting(); }));
});

self.addEventListener('activate', function (event) {
    event.waitUntil(caches.keys()
                        .then(function (names) {
                            return Promise.all(names.filter(function (name) {
                                return name.indexOf(prefix) === 0 && name !== cacheName;
                            }).map(function (name) { return caches.delete(name); }));
                        })
                        .then(function () { return self.clients.claim(); }));
});

self.addEventListener('fetch', function (event) {
    if (event.request.method !== 'GET')
        return;
    event.respondWith(caches.open(cacheName).then(function (cache) {
        return cache.match(event.request, { ignoreSearch: true }).then(function (kept) {
            if (kept)
                return kept;
            return fetch(event.request).then(function (response) {
                var name = new URL(event.request.url).pathname.split('/').pop();
                if (response.ok && later.indexOf(name) >= 0)
                    cache.put(event.request, response.clone());
                return response;
            });
        });
    }));
});
