/*
 * reserve appends an empty slot and returns its running number. fill stores an answer and writes
 * out every filled slot at the front.
 */
#include "replyqueue.h"

#include <QTcpSocket>

// Parented to the socket, so the socket deletes it.
ReplyQueue::ReplyQueue(QTcpSocket *socket) : QObject(socket), m_socket(socket) { }

ReplyQueue *ReplyQueue::of(QTcpSocket *socket)
{
    auto *queue = socket->findChild<ReplyQueue *>(QString(), Qt::FindDirectChildrenOnly);
    return queue ? queue : new ReplyQueue(socket);
}

ReplyQueue::Place ReplyQueue::reserve()
{
    m_waiting.append(std::nullopt);
    // Example: with m_first 5 and two slots waiting, the new place is 7.
    return m_first + m_waiting.size() - 1;
}

void ReplyQueue::fill(Place place, QByteArray response)
{
    // Place 7 with m_first 5 is index 2.
    m_waiting[qsizetype(place - m_first)] = std::move(response);
    while (!m_waiting.isEmpty() && m_waiting.first()) {
        m_socket->write(*m_waiting.takeFirst());
        ++m_first;
    }
}
