/*
 * Copies method, URL, headers and body out of the server's request.
 */
#include "apirequest.h"

ApiRequest ApiRequest::from(const QHttpServerRequest &request)
{
    return {request.method(), request.url(), request.headers(), request.body()};
}
