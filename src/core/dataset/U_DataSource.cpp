/*
 * Carries a dataset's events to the links attached to a source, then repeats them as Qt signals.
 * The dataset calls the Notificar methods; row, record, scroll and state events go through
 * ParaCadaLink, which is silent while the source is disabled, and the "Antes" calls reach the
 * links without a signal. Link and source hold plain pointers to each other, so SetDataSource and
 * both destructors must clear the two sides together.
 */
#include "U_DataSource.h"

#include <algorithm>

#include "U_ClientDataSet.h"

// ---------------------------------------------------------------- TDataLink

TDataLink::~TDataLink() {
    // The source keeps a raw pointer to this link; left in its list, it would be called after
    // destruction.
    if (dataSource_)
        dataSource_->Desvincular(this);
}

void TDataLink::SetDataSource(TDataSource* fonte) {
    if (fonte == dataSource_)
        return;
    if (dataSource_)
        dataSource_->Desvincular(this);
    // Changed before ActiveChanged, so an override that asks DataSet() or Active() already gets
    // the new source's answer.
    dataSource_ = fonte;
    if (dataSource_)
        dataSource_->Vincular(this);
    ActiveChanged();
}

TClientDataSet* TDataLink::DataSet() const {
    return dataSource_ ? dataSource_->DataSet() : nullptr;
}

bool TDataLink::Active() const {
    return dataSource_ && dataSource_->Enabled() && dataSource_->DataSet() &&
           dataSource_->DataSet()->Active();
}

// ---------------------------------------------------------------- TDataSource

TDataSource::TDataSource(QObject* parent) : QObject(parent) {}

TDataSource::~TDataSource() {
    // Leaves the dataset first, so that it no longer notifies a source being destroyed.
    if (dataSet_)
        dataSet_->Desregistrar(this);
    dataSet_ = nullptr;
    const std::vector<TDataLink*> links = links_;
    links_.clear();
    for (TDataLink* l : links) {
        // Cleared before the call: the link then sees itself without a source, and its own
        // destructor won't reach back here.
        l->dataSource_ = nullptr;
        l->ActiveChanged();
    }
}

void TDataSource::SetDataSet(TClientDataSet* ds) {
    if (ds == dataSet_)
        return;
    if (dataSet_)
        dataSet_->Desregistrar(this);
    dataSet_ = ds;
    if (dataSet_)
        dataSet_->Registrar(this);
    const std::vector<TDataLink*> links = links_;
    for (TDataLink* l : links)
        l->ActiveChanged();
    emit StateChange();
    emit DataChange(nullptr);
}

void TDataSource::SetEnabled(bool v) {
    if (v == enabled_)
        return;
    enabled_ = v;
    // Runs on disabling too, when Active() has just turned false; the signals below are sent on
    // enabling only.
    const std::vector<TDataLink*> links = links_;
    for (TDataLink* l : links)
        l->ActiveChanged();
    if (enabled_) {
        emit StateChange();
        emit DataChange(nullptr);
    }
}

TDataSetState TDataSource::State() const {
    return dataSet_ ? dataSet_->State() : dsInactive;
}

void TDataSource::Vincular(TDataLink* link) {
    // A link attached twice is kept once, so it gets each event once.
    if (std::find(links_.begin(), links_.end(), link) == links_.end())
        links_.push_back(link);
}

void TDataSource::Desvincular(TDataLink* link) {
    links_.erase(std::remove(links_.begin(), links_.end(), link), links_.end());
}

template <class F>
void TDataSource::ParaCadaLink(F f) {
    if (!enabled_)
        return;
    // A link may leave (or a new one come) while the event is passed on.
    const std::vector<TDataLink*> links = links_;
    // Walks the copy but checks the live list before each call, so a link that an earlier one
    // detached or destroyed is skipped without being dereferenced. A link added meanwhile waits
    // for the next event.
    for (TDataLink* l : links)
        if (std::find(links_.begin(), links_.end(), l) != links_.end())
            f(l);
}

void TDataSource::NotificarAtivo() {
    const std::vector<TDataLink*> links = links_;
    if (enabled_)
        for (TDataLink* l : links)
            l->ActiveChanged();
    if (enabled_) {
        emit StateChange();
        emit DataChange(nullptr);
    }
}

void TDataSource::NotificarAntesMudancaGeral() {
    ParaCadaLink([](TDataLink* l) { l->DataSetAboutToChange(); });
}

void TDataSource::NotificarMudancaGeral() {
    ParaCadaLink([](TDataLink* l) { l->DataSetChanged(); });
    if (enabled_)
        emit DataChange(nullptr);
}

void TDataSource::NotificarAntesInserirLinha(int linha) {
    ParaCadaLink([linha](TDataLink* l) { l->RowAboutToBeInserted(linha); });
}

void TDataSource::NotificarLinhaInserida() {
    ParaCadaLink([](TDataLink* l) { l->RowInserted(); });
    if (enabled_)
        emit DataChange(nullptr);
}

void TDataSource::NotificarAntesRemoverLinha(int linha) {
    ParaCadaLink([linha](TDataLink* l) { l->RowAboutToBeRemoved(linha); });
}

void TDataSource::NotificarLinhaRemovida() {
    ParaCadaLink([](TDataLink* l) { l->RowRemoved(); });
    if (enabled_)
        emit DataChange(nullptr);
}

void TDataSource::NotificarAntesMoverLinha(int de, int para) {
    ParaCadaLink([de, para](TDataLink* l) { l->RowAboutToBeMoved(de, para); });
}

void TDataSource::NotificarLinhaMovida() {
    ParaCadaLink([](TDataLink* l) { l->RowMoved(); });
    if (enabled_)
        emit DataChange(nullptr);
}

void TDataSource::NotificarRegistro(TField* campo) {
    ParaCadaLink([campo](TDataLink* l) { l->RecordChanged(campo); });
    if (enabled_)
        emit DataChange(campo);
}

void TDataSource::NotificarRolagem() {
    ParaCadaLink([](TDataLink* l) { l->DataSetScrolled(); });
    if (enabled_)
        emit DataChange(nullptr);
}

void TDataSource::NotificarEstado() {
    ParaCadaLink([](TDataLink* l) { l->EditingChanged(); });
    if (enabled_)
        emit StateChange();
}

void TDataSource::DataSetDestruido() {
    // No Desregistrar here, as the dataset itself is going away. The pointer is cleared first so
    // that links find no dataset when ActiveChanged reaches them.
    dataSet_ = nullptr;
    const std::vector<TDataLink*> links = links_;
    for (TDataLink* l : links)
        l->ActiveChanged();
    emit StateChange();
    emit DataChange(nullptr);
}
