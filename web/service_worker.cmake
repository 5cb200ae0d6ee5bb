# Writes the site's service worker from web/sw.js: the files it caches, and a
# cache name made of their hash, so that any change to any of them is a new
# cache that replaces the old. Run after every build of the page:
#   cmake -DSITE=folder -DTEMPLATE=web/sw.js -P web/service_worker.cmake
set(files index.html morvante.js morvante.wasm manifest.webmanifest icon.svg icon-192.png icon-512.png)
set(hashes "")
set(SITE_FILES "'./'")
foreach(f ${files})
  file(SHA256 ${SITE}/${f} h)
  string(APPEND hashes "${f} ${h}\n")
  string(APPEND SITE_FILES ", '${f}'")
endforeach()
string(SHA256 version "${hashes}")
string(SUBSTRING ${version} 0 16 CACHE_VERSION)
configure_file(${TEMPLATE} ${SITE}/sw.js @ONLY)
