/*
 * Shares a list of files among several importers, each with its own thread and connection, keeping
 * the files of one emitter together and in list order. Importar splits the list, starts the
 * threads and follows them until the last one ends, while Trabalhar carries out one share.
 * Progress, the stop flag and the outcome pass between them under FTrava, and FMudou announces a
 * finished share. One failure asks the other importers to stop and is rethrown once every thread
 * has ended.
 */
#include "U_ImportacaoParalela.h"

#include <QCoreApplication>
#include <QDir>
#include <QHash>
#include <QThread>
#include <algorithm>
#include <chrono>

#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_EmitenteArquivo.h"
#include "U_Field.h"
#include "U_ImportaXmlNfe.h"
#include "U_VorstalException.h"

namespace {

// The connections of a run are opened one at a time: opening reads the INI file and may start
// the private cluster.
std::mutex& TravaAbertura() {
    // A local static is initialised once even when several threads arrive together, and it is
    // shared by all parallel runs in the process.
    static std::mutex trava;
    return trava;
}

const QString kDataMax = QStringLiteral("DATA_MAX");
const QString kDataMin = QStringLiteral("DATA_MIN");

}  // namespace

// With at least one importer, a list that isn't empty always gets a share.
TImportacaoParalela::TImportacaoParalela(TImportaXmlNfe& Rodada, int Importadores)
    : FRodada(Rodada), FImportadores(std::max(Importadores, 1)) {}

// The threads use this object and its shares through plain pointers, so they must end before the
// members go, also when Importar is left by an exception.
TImportacaoParalela::~TImportacaoParalela() {
    for (const auto& t : FTrabalhos)
        if (t->Linha != nullptr)
            t->Linha->wait();
}

// False means that some file's emitter couldn't be told. The list is then not split, as two
// importers might otherwise meet the same emitter.
bool TImportacaoParalela::Repartir(const QStringList& Lista) {
    // Each file's emitter; the files of none (empty) make one lane as well.
    const QDir pasta(FPasta);
    std::vector<int> raiaDe(Lista.size());
    QHash<QString, int> raias;
    std::vector<int> tamanhos;
    for (qsizetype i = 0; i < Lista.size(); ++i) {
        QString emitente = TEmitenteArquivo::Ler(pasta.filePath(Lista[i]));
        if (emitente == TEmitenteArquivo::Indefinido)
            return false;
        // The taxpayer's own documents register their recipients and products.
        if (!emitente.isEmpty() && FRodada.EstabelecimentoValido(emitente))
            emitente.clear();
        // Lanes are numbered from 0 in order of first appearance, so the size of tamanhos is the
        // next free number.
        const auto it = raias.constFind(emitente);
        const int raia = it != raias.constEnd() ? *it : int(tamanhos.size());
        if (it == raias.constEnd()) {
            raias.insert(emitente, raia);
            tamanhos.push_back(0);
        }
        ++tamanhos[size_t(raia)];
        raiaDe[size_t(i)] = raia;
    }
    // The largest lanes first, each to the importer with the fewest files so far.
    std::vector<int> ordem(tamanhos.size());
    for (size_t r = 0; r < ordem.size(); ++r)
        ordem[r] = int(r);
    // The stable sort keeps equal lanes in order of appearance, so the same list is always split
    // the same way.
    std::stable_sort(ordem.begin(), ordem.end(),
                     [&](int a, int b) { return tamanhos[size_t(a)] > tamanhos[size_t(b)]; });
    const size_t importadores = std::min(size_t(FImportadores), tamanhos.size());
    std::vector<int> carga(importadores, 0), importadorDe(tamanhos.size(), 0);
    for (const int r : ordem) {
        // Lanes of 5, 3, 3 and 1 files for two importers: 5 goes to the first, both 3s to the
        // second, and 1 to the first, giving 6 and 6.
        const size_t menor = size_t(std::min_element(carga.begin(), carga.end()) - carga.begin());
        importadorDe[size_t(r)] = int(menor);
        carga[menor] += tamanhos[size_t(r)];
    }
    const auto semEmitente = raias.constFind(QString());
    FTrabalhos.clear();
    for (size_t i = 0; i < importadores; ++i)
        FTrabalhos.push_back(std::make_unique<TTrabalho>());
    // Walking the list again in its own order keeps each share in that order.
    for (qsizetype i = 0; i < Lista.size(); ++i) {
        const int raia = raiaDe[size_t(i)];
        TTrabalho& t = *FTrabalhos[size_t(importadorDe[size_t(raia)])];
        t.Lista << Lista[i];
        if (semEmitente != raias.constEnd() && raia == *semEmitente)
            t.Exclusivos << Lista[i];
    }
    return true;
}

// False means nothing was imported and the whole list is still the caller's to process; fewer than
// two shares isn't worth any thread.
bool TImportacaoParalela::Importar(const QString& Pasta, const QStringList& Lista) {
    FPasta = Pasta;
    // The importers' connections are opened as the run's is.
    if (FRodada.ConexaoServidor() == nullptr || !Repartir(Lista) || FTrabalhos.size() < 2)
        return false;
    TClientDataSet* datas = FRodada.DataSet();
    for (const auto& t : FTrabalhos) {
        if (datas != nullptr && datas->Active()) {
            t->DataMax = datas->FieldByName(kDataMax)->AsDateTime();
            t->DataMin = datas->FieldByName(kDataMin)->AsDateTime();
        }
    }
    FRodada.SetQtdArqProcessado(0);
    for (const auto& t : FTrabalhos) {
        // The share is held by a unique_ptr, so its address stays valid while the vector is left
        // alone during the run.
        TTrabalho* trabalho = t.get();
        t->Linha.reset(QThread::create([this, trabalho] { Trabalhar(*trabalho); }));
        t->Linha->start();
    }
    {
        std::unique_lock<std::mutex> bloqueio(FTrava);
        while (!Concluida()) {
            Acompanhar();
            // The wait releases FTrava. It needs a time limit because neither a processed file nor
            // a cancel request signals FMudou; only a finished share does.
            FMudou.wait_for(bloqueio, std::chrono::milliseconds(50));
            // The window that runs the import keeps answering (its cancel button among others).
            if (QCoreApplication::instance() != nullptr) {
                // Unlocked meanwhile, so that a slow event handler doesn't hold up threads that
                // need FTrava.
                bloqueio.unlock();
                QCoreApplication::processEvents();
                bloqueio.lock();
            }
        }
        Acompanhar();
    }
    std::exception_ptr falha;
    for (const auto& t : FTrabalhos) {
        // The dates are written by the thread without the lock, so they may be read only after
        // this wait. The failure kept is the first in share order, not in time.
        t->Linha->wait();
        if (falha == nullptr)
            falha = t->Falha;
        // Only the importer of the files of no emitter reads CF-e, which move the date window.
        if (datas != nullptr && datas->Active() && !t->Exclusivos.isEmpty()) {
            datas->Edit();
            datas->FieldByName(kDataMax)->SetValue(t->DataMax);
            datas->FieldByName(kDataMin)->SetValue(t->DataMin);
            datas->Post();
        }
    }
    if (falha != nullptr)
        std::rethrow_exception(falha);
    return true;
}

bool TImportacaoParalela::Concluida() const {
    return std::all_of(FTrabalhos.begin(), FTrabalhos.end(),
                       [](const auto& t) { return t->Concluido; });
}

// Called with FTrava held, which keeps the importers it reaches from being destroyed meanwhile.
void TImportacaoParalela::Acompanhar() {
    if (FRodada.CancelarProcesso())
        FParar = true;
    int feitos = 0;
    for (const auto& t : FTrabalhos) {
        // A finished share has no importer and counts by Feitos: 40 files done there and 12 so far
        // in a running one make 52.
        if (t->Importador != nullptr) {
            if (FParar)
                t->Importador->SetCancelarProcesso(true);
            feitos += t->Importador->QtdArqProcessado();
        } else {
            feitos += t->Feitos;
        }
    }
    FRodada.SetQtdArqProcessado(feitos);
}

std::unique_ptr<TConexaoServidor> TImportacaoParalela::NovaConexao() const {
    const TConexaoServidor& modelo = *FRodada.ConexaoServidor();
    // Creates the same class as the run's connection, which works only if that class has an
    // invokable constructor taking a QObject pointer; otherwise the result is null and the
    // exception below follows.
    QObject* objeto = modelo.metaObject()->newInstance(Q_ARG(QObject*, nullptr));
    auto* criada = qobject_cast<TConexaoServidor*>(objeto);
    if (criada == nullptr) {
        delete objeto;
        throw EVorstalDBError(QStringLiteral("Não foi possível criar a conexão \"%1\".")
                                  .arg(QString::fromLatin1(modelo.metaObject()->className())));
    }
    std::unique_ptr<TConexaoServidor> conexao(criada);
    conexao->SetParamBD(modelo.ParamBD());
    conexao->TipoLogonDataBase = modelo.TipoLogonDataBase;
    conexao->SetTipoBD(modelo.TipoBD());
    conexao->SetEsquemaPrioritario(modelo.EsquemaPrioritario());
    conexao->SetIntervaloReconexao(modelo.IntervaloReconexao());
    conexao->ValidaVersao = modelo.ValidaVersao;
    conexao->AbrirConexao();
    return conexao;
}

// The importer is built on this connection, which must outlive it.
std::unique_ptr<TImportaXmlNfe> TImportacaoParalela::NovoImportador(
    TConexaoServidor& Conexao, const TTrabalho& Trabalho) const {
    auto importador = std::make_unique<TImportaXmlNfe>(&Conexao);
    importador->SetCnpjLicenca(FRodada.CnpjLicenca());
    importador->SetContribuinte(FRodada.Contribuinte());
    importador->SetAssociacao(FRodada.Associacao());
    importador->SetLoja(FRodada.Loja());
    importador->SetDT_Padrao(FRodada.DT_Padrao());
    importador->SetNum_fab_ecf(FRodada.Num_fab_ecf());
    importador->SetLeituraAntecipada(FRodada.LeituraAntecipada());
    if (FRodada.ListaDeEstabelecimento()->Active())
        importador->CarregarEstabelecimentos();
    if (FRodada.DataSet() != nullptr) {
        importador->CriarDataSetDataMaxMin();
        if (Trabalho.DataMax.isValid()) {
            TClientDataSet& datas = *importador->DataSet();
            datas.Edit();
            datas.FieldByName(kDataMax)->SetValue(Trabalho.DataMax);
            datas.FieldByName(kDataMin)->SetValue(Trabalho.DataMin);
            datas.Post();
        }
    }
    importador->SetCadastrosExclusivos(Trabalho.Exclusivos);
    return importador;
}

void TImportacaoParalela::Trabalhar(TTrabalho& Trabalho) {
    std::exception_ptr falha;
    try {
        std::unique_ptr<TConexaoServidor> conexao;
        std::unique_ptr<TImportaXmlNfe> importador;
        {
            // The lock covers only the opening and setup; the imports themselves run side by side.
            const std::lock_guard<std::mutex> abertura(TravaAbertura());
            conexao = NovaConexao();
            importador = NovoImportador(*conexao, Trabalho);
        }
        {
            const std::lock_guard<std::mutex> bloqueio(FTrava);
            Trabalho.Importador = importador.get();
            // A stop requested while the connection was opening couldn't reach this importer, so
            // it is passed on here.
            if (FParar)
                importador->SetCancelarProcesso(true);
        }
        // Caught separately, so that the count is saved and the pointer withdrawn before the
        // importer is destroyed.
        try {
            importador->ImportarLista(FPasta, Trabalho.Lista);
        } catch (...) {
            falha = std::current_exception();
        }
        {
            const std::lock_guard<std::mutex> bloqueio(FTrava);
            Trabalho.Feitos = importador->QtdArqProcessado();
            // Must precede the reset below, or Acompanhar could call an importer that no longer
            // exists.
            Trabalho.Importador = nullptr;
        }
        if (TClientDataSet* datas = importador->DataSet(); datas != nullptr && datas->Active()) {
            Trabalho.DataMax = datas->FieldByName(kDataMax)->AsDateTime();
            Trabalho.DataMin = datas->FieldByName(kDataMin)->AsDateTime();
        }
        // The importer goes before the connection it uses.
        importador.reset();
        conexao.reset();
    } catch (...) {
        // A failure while closing doesn't replace that of the import.
        if (falha == nullptr)
            falha = std::current_exception();
    }
    // Reached on failure too: without Concluido set, Importar would wait forever.
    const std::lock_guard<std::mutex> bloqueio(FTrava);
    Trabalho.Falha = falha;
    Trabalho.Concluido = true;
    if (falha != nullptr)
        FParar = true;
    FMudou.notify_all();
}
