/*
 * Turns the user holder's state into one AccountFigures value that the property getters read.
 * Setting a holder and a new state of it both lead to update().
 */
#include "presentation/zentar/pages/zentar_account_face.h"

ZentarAccountFace::ZentarAccountFace(QObject *parent) : QObject(parent) {}

void ZentarAccountFace::setUserHolder(UserBloc *holder)
{
    if (m_user == holder)
        return;
    disconnect(m_stateConnection);
    m_user = holder;
    if (holder)
        m_stateConnection = connect(holder, &BlocFace::stateChanged, this, &ZentarAccountFace::update);
    emit userHolderChanged();
    update();
}

void ZentarAccountFace::update()
{
    zentar::AccountFigures next;
    if (m_user) {
        if (const auto *loaded = std::get_if<UserLoaded>(&m_user->state()))
            next = zentar::accountFigures(*loaded, m_user->clock());
    }
    // Compared as a whole, so a state that leaves every figure alike sends no signal.
    if (next == m_figures)
        return;
    m_figures = std::move(next);
    emit figuresChanged();
}
