// Record layouts: a parsed row stored through the business class of its record, in groups of
// lines under one transaction (a savepoint per line) or in batches of statements, and the
// rejected rows written to the integration log.
#include <algorithm>

#include "U_ClasseNegocioEscrita.h"
#include "U_ClasseNegocioFilho.h"
#include "U_ClientDataSet.h"
#include "U_ConexaoCopia.h"
#include "U_ConexaoServidor.h"
#include "U_ConexaoTextoSQL.h"
#include "U_DM_Dados.h"
#include "U_ErroServidor.h"
#include "U_EstatisticasCarga.h"
#include "U_Field.h"
#include "U_Formatacao.h"
#include "U_GrupoGravacao.h"
#include "U_InclusaoPorCopia.h"
#include "U_LayoutBase.h"
#include "U_LayoutLoteSQL.h"
#include "U_TraducaoErroFK.h"
#include "U_ValorForaDaColuna.h"
#include "U_VorstalException.h"

namespace {

// Hands a batch's room (the vector's capacity) to the next batch when the batch's lines are done
// with, however the step ends: the lines are cleared, and their storage replaces the next
// batch's when that is empty and smaller.
template <typename T>
struct TDevolucaoLinhas {
    std::vector<T>& linhas;
    std::vector<T>& proximas;
    ~TDevolucaoLinhas() {
        linhas.clear();
        if (proximas.empty() && proximas.capacity() < linhas.capacity())
            proximas.swap(linhas);
    }
};

const QString kSavepointLinha = QStringLiteral("ledravon_linha");
const QString kChaveExistente =
    QStringLiteral("Já existe um registro com o código chave especificado.");
// Lines sent to the server in one round trip; a refused send is replayed line by line.
constexpr std::size_t kLinhasPorEnvio = 100;
const QString kGrupoPerdido = QStringLiteral(
    "[TLayOutBase] A conexão com o servidor foi perdida antes da confirmação das últimas linhas "
    "enviadas: elas não foram gravadas.");

QString DetalheDe(const std::exception& e) {
    if (const auto* v = dynamic_cast<const EVorstalException*>(&e))
        return v->Message2;
    return QString();
}

// The server folds constraint names to lower case ("pk_funidade").
bool ViolaChavePrimaria(const EVorstalException& e) {
    return e.Message.contains(QLatin1String("PK_"), Qt::CaseInsensitive) ||
           e.Message2.contains(QLatin1String("PK_"), Qt::CaseInsensitive);
}

}  // namespace

QString TLayoutBase::MensagemGrupoPerdido() {
    return kGrupoPerdido;
}

void TLayoutBase::GravarLinha(int NumLinha) {
    // Both modes free the object and empty the rows, whatever happens.
    struct TLimpeza {
        TLayoutBase* l;
        ~TLimpeza() {
            l->FObjetoNegocio.reset();
            l->FDataSetDados->EmptyDataSet();
            l->FForaDoCampo.clear();
        }
    } limpeza{this};
    // The lines read before this one are on the server before its row is looked at: a document
    // before its items, whatever layout stores each.
    if (!FGravarLote)
        EnviarLinhasDeOutroLayout();
    PrepararObjetoNegocio();
    FObjetoNegocio.reset();
    FObjetoNegocio = CriarObjetoNegocio(FClasseObjeto, Conexao());
    if (!FObjetoNegocio)
        throw EVorstalError(QStringLiteral("[TLayOutBase] A classe %1 não pode ser criada com a "
                                           "conexão.")
                                .arg(QString::fromLatin1(FClasseObjeto->className())));
    if (auto* escrita = qobject_cast<TClasseNegocioEscrita*>(FObjetoNegocio.get())) {
        if (!FMemoriaEscrita)
            FMemoriaEscrita = std::make_shared<TMemoriaEscrita>();
        escrita->SetMemoriaEscrita(FMemoriaEscrita);
    }
    AcertarObjetoNegocio(FObjetoNegocio.get(), NumLinha);
    if (FGravarLote)
        GravarLinhaLote(NumLinha);
    else
        GravarLinhaAgrupada(NumLinha);
}

void TLayoutBase::NovaExecucao() {
    FMemoriaEscrita.reset();
    FLimitesDe = nullptr;
    FLinhasRecusadas = 0;
    FCamposAusentesAvisados.clear();
}

TNegocioPtr<TClasseNegocio> TLayoutBase::CriarObjetoNegocio(TClasseObjeto Classe,
                                                            TConexaoServidor* Conexao) {
    if (Classe == nullptr)
        return nullptr;
    if (Classe->inherits(&TClasseNegocioFilho::staticMetaObject))
        return TClasseNegocioFilho::CriarFilho(Classe, Conexao, nullptr);
    return TClasseNegocio::CriarPtr(Classe, Conexao);
}

void TLayoutBase::GravarLinhaLote(int NumLinha) {
    if (FLinhasPorLote > 0 && FListaSQL.size() >= FLinhasPorLote)
        EnviarLote();
    FObjetoNegocio->SetFlgControlaTransacao(false);
    try {
        ConferirValoresNasColunas();
    } catch (const std::exception& e) {
        TratarErro(MensagemExcecao(e), DetalheDe(e), NumLinha);
        return;
    }
    if (ValidarRegistro(FDataSetDados.get())) {
        FListaSQL << FObjetoNegocio->MontarSQLInclusaoIntegracao(FDataSetDados.get()) +
                         QLatin1Char(';');
        FLinhasLote.push_back(NumLinha);
    }
}

void TLayoutBase::GravarResiduo() {
    if (!FListaSQL.isEmpty())
        EnviarLote();
}

void TLayoutBase::DescartarLote() {
    FListaSQL.clear();
    FLinhasLote.clear();
}

void TLayoutBase::EnviarLote() {
    TConexaoServidor* c = Conexao();
    const qint64 linhas = FListaSQL.size();
    try {
        c->ExecutarScript(FListaSQL.join(QLatin1Char('\n')));
        c->CommitTransaction();
    } catch (const std::exception& e) {
        // The batch is all or nothing: what its script wrote is undone, and the statement the
        // server refuses is found alone, so that the message names its line. The batch stays,
        // for a retry once the connection is back or for the caller to discard.
        const QString mensagem = MensagemExcecao(e);
        try {
            c->RollBackTransaction();
        } catch (...) {
            // The connection is gone: so is what the script wrote.
        }
        const qsizetype recusada = LocalizarRecusaDoLote();
        if (recusada < 0)
            throw EVorstalError(mensagem);
        throw EVorstalError(QStringLiteral("Linha %1: ").arg(FLinhasLote[std::size_t(recusada)]) +
                            FMensagemRecusa);
    }
    FListaSQL.clear();
    FLinhasLote.clear();
    FLinhasGravadas += linhas;
}

qsizetype TLayoutBase::LocalizarRecusaDoLote() {
    FMensagemRecusa.clear();
    TConexaoServidor* c = Conexao();
    qsizetype recusada = -1;
    try {
        for (qsizetype i = 0; i < FListaSQL.size() && recusada < 0; ++i) {
            try {
                c->ExecutarScript(FListaSQL[i]);
            } catch (const std::exception& e) {
                if (!c->Conectado())
                    throw;
                recusada = i;
                FMensagemRecusa = MensagemExcecao(e);
            }
        }
    } catch (...) {
        recusada = -1;
    }
    try {
        c->RollBackTransaction();
    } catch (...) {
    }
    return recusada < qsizetype(FLinhasLote.size()) ? recusada : -1;
}

void TLayoutBase::ExecutarControle(const QString& Instrucao) {
    Conexao()->ExecutarSQL(Instrucao, 0);
}

bool TLayoutBase::VerificarSessao(bool PorCopia) {
    // A line stored by statement looks at the session first, so that a session the server ended
    // is noticed at the line it was ended before. A line kept for the bulk copy reaches the
    // server only when its group is sent, which notices a lost session too: looking at the
    // socket (a system call) before each of them would cost a sixth of a bulk import, so it is
    // looked at every 20 ms at most.
    if (!PorCopia)
        return true;
    const qint64 agora = FRelogioSessao.isValid() ? FRelogioSessao.elapsed() : -1;
    if (agora >= 0 && agora - FUltimaVerificacao < 20)
        return false;
    if (!FRelogioSessao.isValid())
        FRelogioSessao.start();
    FUltimaVerificacao = FRelogioSessao.elapsed();
    return true;
}

bool TLayoutBase::GrupoPerdido() {
    TConexaoServidor* c = Conexao();
    if (c->Conectado() && c->InTransaction())
        return false;
    MarcarGrupoPerdido();
    return true;
}

void TLayoutBase::MarcarGrupoPerdido() {
    // The lines of the group, of every layout in it, went with the transaction: they are stored
    // again on the next line (the driver retries the line once the connection is back).
    TGrupoGravacao& g = *FGrupo;
    g.Perdido = true;
    g.LinhasNoGrupo = 0;
    g.SavepointAberto = false;
    g.ComLinhasNaoEnviadas = nullptr;
    g.CopiaAguardando = nullptr;
    g.ComCopiaEmVoo = nullptr;
    g.CopiaEmVoo.reset();
    g.Relogio.invalidate();
    for (TLayoutBase* m : g.Membros) {
        m->FGravadasNoGrupo = 0;
        m->FLinhasNaoEnviadas.clear();
        m->FLinhasEmVoo.clear();
    }
    // The connection holds the lost transaction as the caller's until the caller ends it, and
    // refuses every statement meanwhile: it is ended here, so the next group starts afresh.
    try {
        Conexao()->RollBackTransaction();
    } catch (...) {
        // Nothing left to undo.
    }
}

void TLayoutBase::EnviarLinhasDeOutroLayout() {
    // A layout whose copy may wait decides when its line is built: only a line that is not kept
    // for the copy needs the lines read before it on the server first.
    if (FCopiaPodeAguardar)
        return;
    EnviarLinhasAnteriores();
}

void TLayoutBase::EnviarLinhasAnteriores() {
    // A copy on its way holds lines read before this one too; only the lines no later line
    // points at (a copy that may wait) go on without their answer.
    TLayoutBase* emVoo = FGrupo->ComCopiaEmVoo;
    if (emVoo != nullptr && emVoo != this && !emVoo->FCopiaPodeAguardar)
        ColherCopiaEmVoo();
    TLayoutBase* outro = FGrupo->ComLinhasNaoEnviadas;
    if (outro != nullptr && outro != this)
        outro->EnviarLinhasDoGrupo();
}

void TLayoutBase::GravarLinhaAgrupada(int NumLinha) {
    TConexaoServidor* c = Conexao();
    TGrupoGravacao& g = *FGrupo;
    auto* copia = dynamic_cast<TInclusaoPorCopia*>(FObjetoNegocio.get());
    if (g.LinhasNoGrupo > 0 && VerificarSessao(copia != nullptr) && GrupoPerdido())
        throw EVorstalDBError(kGrupoPerdido);
    if (FCopiaPodeAguardar && copia == nullptr)
        EnviarLinhasAnteriores();
    const auto abrirTransacao = [&] {
        try {
            if (!c->InTransaction()) {
                c->StartTransaction();
                g.SavepointAberto = false;
            }
        } catch (const std::exception& e) {
            if (GrupoPerdido())
                throw EVorstalDBError(kGrupoPerdido, MensagemExcecao(e));
            throw;
        }
    };
    // A line committed alone and stored by its own statement opens its transaction with that
    // statement, which the connection sends after BEGIN in one round trip; its checks read what
    // the lines before committed either way. Every other line opens the transaction first.
    const bool transacaoNaInstrucao =
        copia == nullptr && g.LinhasPorTransacao == 1 && g.LinhasNoGrupo == 0;
    if (!transacaoNaInstrucao)
        abrirTransacao();
    if (g.LinhasNoGrupo == 0)
        g.Relogio.start();
    QString sql;
    QVariantList valores;
    bool pelaClasse = false;
    try {
        if (!copia) {
            if (ValidarInclusao()) {
                sql = FObjetoNegocio->MontarSQLInclusaoIntegracao(FDataSetDados.get());
                pelaClasse = sql.trimmed().isEmpty();
            }
        } else if (ValidarInclusao()) {
            valores = copia->ValoresInclusaoIntegracao(FDataSetDados.get());
        }
    } catch (const std::exception& e) {
        if (transacaoNaInstrucao) {
            // Nothing was opened yet: a session gone is the group lost, as it is for a line
            // whose transaction was open.
            if (!c->Conectado()) {
                MarcarGrupoPerdido();
                throw EVorstalDBError(kGrupoPerdido, MensagemExcecao(e));
            }
            abrirTransacao();
        }
        if (GrupoPerdido())
            throw EVorstalDBError(kGrupoPerdido, MensagemExcecao(e));
        // Refused before any statement: nothing of it reached the server.
        TratarErro(MensagemExcecao(e), DetalheDe(e), NumLinha);
        ContarLinha(false);
        return;
    }
    QStringView cabeca, linha;
    const bool comum = !copia && !pelaClasse && !sql.trimmed().isEmpty() &&
                       (LayoutLoteSQL::PartirInsercao(sql, cabeca, linha) ||
                        TextoSQL::Classificar(sql) == TextoSQL::tiComum);
    if (transacaoNaInstrucao && !comum)
        abrirTransacao();
    if (pelaClasse) {
        // A validated row whose class builds no integration insert goes through the class's
        // own write, alone in its place, instead of being dropped unseen.
        TLinhaGrupo esta{NumLinha, ValoresDaLinha(), QString(), std::move(FObjetoNegocio), false,
                         {}};
        EnviarLinhasDoGrupo();
        RestaurarLinha(esta);
        ContarLinha(GravarLinhaIsolada(NumLinha, nullptr));
        return;
    }
    if (copia ? valores.isEmpty() : sql.trimmed().isEmpty()) {
        ContarLinha(true);  // nothing to store
        return;
    }
    if (copia) {
        GuardarLinhaCopia(NumLinha, copia, std::move(valores));
        return;
    }
    if (!FLinhasNaoEnviadas.empty() && FLinhasNaoEnviadas.front().PorCopia) {
        // A refused copy is replayed through the row and object of the layout: this line's
        // are kept aside meanwhile.
        TLinhaGrupo esta{NumLinha, ValoresDaLinha(), QString(), std::move(FObjetoNegocio), false,
                         {}};
        EnviarLinhasDoGrupo();
        RestaurarLinha(esta);
    }
    if (!comum) {
        // A statement that commits or controls the transaction runs alone, in its place.
        TLinhaGrupo esta{NumLinha, ValoresDaLinha(), sql, std::move(FObjetoNegocio), false, {}};
        EnviarLinhasDoGrupo();
        RestaurarLinha(esta);
        ContarLinha(GravarLinhaIsolada(NumLinha, &esta.Sql));
        return;
    }
    FLinhasNaoEnviadas.push_back(
        {NumLinha, ValoresDaLinha(), sql, std::move(FObjetoNegocio), false, {}});
    g.ComLinhasNaoEnviadas = this;
    ++g.LinhasNoGrupo;
    if (FLinhasNaoEnviadas.size() >= kLinhasPorEnvio)
        EnviarLinhasDoGrupo();
    if (g.Cheio())
        ConfirmarGravacao();
}

void TLayoutBase::GuardarLinhaCopia(int NumLinha, TInclusaoPorCopia* Copia, QVariantList Valores) {
    QString tabela = FObjetoNegocio->PegarNomeTabelaSQL();
    const QMetaObject* classe = FObjetoNegocio->metaObject();
    // One copy writes one table through one list of columns, which a class gives the same for
    // every row: they are asked for again only when the class changes.
    const bool mesmaTabela = !FLinhasNaoEnviadas.empty() && FLinhasNaoEnviadas.front().PorCopia &&
                             tabela == FTabelaCopia;
    QStringList colunas;
    if (!mesmaTabela || classe != FClasseCopia) {
        colunas = Copia->ColunasInclusaoIntegracao();
        if (!FLinhasNaoEnviadas.empty() && (!mesmaTabela || colunas != FColunasCopia)) {
            // A refused send is replayed through the row and object of the layout: this
            // line's are kept aside meanwhile.
            TLinhaGrupo esta{
                NumLinha, ValoresDaLinha(), QString(), std::move(FObjetoNegocio), false, {}};
            EnviarLinhasDoGrupo();
            RestaurarLinha(esta);
        }
    }
    if (FLinhasNaoEnviadas.empty()) {
        FTabelaCopia = std::move(tabela);
        FColunasCopia = std::move(colunas);
        FClasseCopia = classe;
        // The whole copy's room at once: growing it line by line moves every line kept so far.
        FLinhasNaoEnviadas.reserve(
            std::min(kLinhasPorCopia, std::size_t(std::max(FGrupo->LinhasPorTransacao, 1))));
    }
    FLinhasNaoEnviadas.push_back({NumLinha, ValoresDaLinha(), QString(), std::move(FObjetoNegocio),
                                  true, std::move(Valores)});
    TGrupoGravacao& g = *FGrupo;
    if (FCopiaPodeAguardar)
        g.CopiaAguardando = this;
    else
        g.ComLinhasNaoEnviadas = this;
    ++g.LinhasNoGrupo;
    if (FLinhasNaoEnviadas.size() >= kLinhasPorCopia)
        EnviarLinhasDoGrupo();
    if (g.Cheio())
        ConfirmarGravacao();
}

void TLayoutBase::ContarLinha(bool Gravada) {
    TGrupoGravacao& g = *FGrupo;
    ++g.LinhasNoGrupo;
    if (Gravada)
        ++FGravadasNoGrupo;
    if (g.Cheio())
        ConfirmarGravacao();
}

QVariantList TLayoutBase::ValoresDaLinha() const {
    const TClientDataSet& ds = *FDataSetDados;
    QVariantList valores;
    valores.reserve(ds.FieldCount());
    for (int i = 0; i < ds.FieldCount(); ++i)
        valores << ds.Fields(i)->Value();
    return valores;
}

void TLayoutBase::RestaurarLinha(TLinhaGrupo& Linha) {
    TClientDataSet& ds = *FDataSetDados;
    ds.EmptyDataSet();
    ds.Append();
    for (int i = 0; i < ds.FieldCount() && i < Linha.Valores.size(); ++i)
        ds.Fields(i)->SetValue(Linha.Valores[i]);
    ds.Post();
    FObjetoNegocio = std::move(Linha.Objeto);
}

void TLayoutBase::EnviarLinhasDoGrupo() {
    if (FGrupo->ComLinhasNaoEnviadas == this)
        FGrupo->ComLinhasNaoEnviadas = nullptr;
    if (FGrupo->CopiaAguardando == this) {
        // The lines that went ahead of the waiting copy reach the server before it.
        FGrupo->CopiaAguardando = nullptr;
        EnviarLinhasAnteriores();
    }
    if (FLinhasNaoEnviadas.empty())
        return;
    // The answer of the copy still on its way comes first (its refused lines are replayed
    // before these are sent).
    ColherCopiaEmVoo();
    std::vector<TLinhaGrupo> linhas;
    linhas.swap(FLinhasNaoEnviadas);
    // The lines' room goes back to the next group once they are done with, however this ends.
    const TDevolucaoLinhas<TLinhaGrupo> devolucao{linhas, FLinhasNaoEnviadas};
    TConexaoServidor* c = Conexao();
    try {
        // One round trip; the connection runs it under a savepoint of its own, so a refusal
        // undoes the whole send and nothing else.
        if (linhas.front().PorCopia) {
            struct TEsvaziar {
                QList<QVariantList>& l;
                ~TEsvaziar() { l.clear(); }
            } esvaziar{FCopiaEmEnvio};
            FCopiaEmEnvio.clear();
            FCopiaEmEnvio.reserve(qsizetype(linhas.size()));
            for (TLinhaGrupo& l : linhas)
                FCopiaEmEnvio.push_back(std::move(l.Copia));
            Copia::ConferirLinhas(FCopiaEmEnvio, int(FColunasCopia.size()));
            std::unique_ptr<TConexaoServidor::TCopiaAberta> copia =
                c->AbrirCopia(FTabelaCopia, FColunasCopia);
            // The rows go in blocks of about 64 KiB; the server reads them as they come.
            constexpr qsizetype kBloco = 1 << 16;
            FBlocoCopia.resize(0);
            FBlocoCopia.reserve(kBloco + 4096);
            for (const QVariantList& linha : std::as_const(FCopiaEmEnvio)) {
                Copia::AcrescentarLinha(FBlocoCopia, linha);
                if (FBlocoCopia.size() >= kBloco) {
                    copia->Enviar(FBlocoCopia);
                    FBlocoCopia.resize(0);
                }
            }
            copia->Enviar(FBlocoCopia);
            FBlocoCopia.resize(0);
            // The server stores the rows while the next lines are read: its answer is
            // collected before the group's next use of the server (ColherCopiaEmVoo).
            copia->Despachar();
            TGrupoGravacao& g = *FGrupo;
            g.CopiaEmVoo = std::move(copia);
            g.ComCopiaEmVoo = this;
            FLinhasEmVoo.swap(linhas);
            return;
        } else {
            QStringList instrucoes;
            instrucoes.reserve(qsizetype(linhas.size()));
            for (const TLinhaGrupo& l : linhas)
                instrucoes << l.Sql;
            c->ExecutarScript(LayoutLoteSQL::Juntar(instrucoes));
        }
        FGravadasNoGrupo += int(linhas.size());
        RegistrarEstatisticas(linhas.front().Objeto.get(), linhas.size());
        return;
    } catch (const std::exception& e) {
        if (GrupoPerdido())
            throw EVorstalDBError(kGrupoPerdido, MensagemExcecao(e));
    }
    // Some line was refused: each goes again alone, under its own savepoint, so that only the
    // refused ones are undone and logged, each with its own message and line.
    RepetirLinhasRecusadas(linhas);
}

void TLayoutBase::ColherCopiaEmVoo() {
    TGrupoGravacao& g = *FGrupo;
    TLayoutBase* dono = g.ComCopiaEmVoo;
    if (dono == nullptr)
        return;
    g.ComCopiaEmVoo = nullptr;
    const std::unique_ptr<TConexaoServidor::TCopiaAberta> copia = std::move(g.CopiaEmVoo);
    std::vector<TLinhaGrupo> linhas;
    linhas.swap(dono->FLinhasEmVoo);
    // The lines' room goes back to the next copy once they are done with, however this ends.
    const TDevolucaoLinhas<TLinhaGrupo> devolucao{linhas, dono->FLinhasEmVoo};
    try {
        copia->Concluir();
    } catch (const std::exception& e) {
        if (dono->GrupoPerdido())
            throw EVorstalDBError(kGrupoPerdido, MensagemExcecao(e));
        dono->RepetirLinhasRecusadas(linhas);
        return;
    }
    dono->FGravadasNoGrupo += int(linhas.size());
    dono->RegistrarEstatisticas(linhas.front().Objeto.get(), linhas.size());
}

void TLayoutBase::RepetirLinhasRecusadas(std::vector<TLinhaGrupo>& linhas) {
    // The row and object of the line being read, if any, are kept aside; the rows and objects
    // of the replay are not left behind.
    const bool comLinha = !FDataSetDados->IsEmpty();
    TLinhaGrupo esta;
    if (comLinha)
        esta.Valores = ValoresDaLinha();
    esta.Objeto = std::move(FObjetoNegocio);
    {
        struct TLimpeza {
            TLayoutBase* l;
            ~TLimpeza() {
                l->FObjetoNegocio.reset();
                l->FDataSetDados->EmptyDataSet();
            }
        } limpeza{this};
        for (TLinhaGrupo& l : linhas) {
            RestaurarLinha(l);
            if (l.PorCopia) {
                // The line was validated when it was read: only its insert is built now.
                try {
                    l.Sql = FObjetoNegocio->MontarSQLInclusaoIntegracao(FDataSetDados.get());
                } catch (const std::exception& e) {
                    TratarErro(MensagemExcecao(e), DetalheDe(e), l.NumLinha);
                    continue;
                }
                if (l.Sql.trimmed().isEmpty()) {
                    ++FGravadasNoGrupo;  // nothing to store
                    continue;
                }
            }
            if (GravarLinhaIsolada(l.NumLinha, &l.Sql)) {
                ++FGravadasNoGrupo;
                RegistrarEstatisticas(FObjetoNegocio.get(), 1);
            }
        }
    }
    if (comLinha)
        RestaurarLinha(esta);
    else
        FObjetoNegocio = std::move(esta.Objeto);
}

void TLayoutBase::RegistrarEstatisticas(const TClasseNegocio* Objeto, std::size_t Linhas) {
    if (!FAcompanharEstatisticas || Objeto == nullptr || Linhas == 0)
        return;
    if (!FEstatisticas)
        FEstatisticas = std::make_shared<TEstatisticasCarga>(Objeto->PegarNomeTabelaSQL());
    try {
        FEstatisticas->RegistrarLinhas(Conexao(), static_cast<long long>(Linhas));
    } catch (const std::exception& e) {
        if (GrupoPerdido())
            throw EVorstalDBError(kGrupoPerdido, MensagemExcecao(e));
        // The statistics only guide the server's plans: the lines stay stored without them.
    }
}

bool TLayoutBase::GravarLinhaIsolada(int NumLinha, const QString* Sql) {
    ColherCopiaEmVoo();
    try {
        // The savepoint of the line before is released in the same round trip.
        ExecutarControle(FGrupo->SavepointAberto
                             ? QStringLiteral("RELEASE SAVEPOINT ") + kSavepointLinha +
                                   QStringLiteral(";SAVEPOINT ") + kSavepointLinha
                             : QStringLiteral("SAVEPOINT ") + kSavepointLinha);
        FGrupo->SavepointAberto = true;
    } catch (const std::exception& e) {
        if (GrupoPerdido())
            throw EVorstalDBError(kGrupoPerdido, MensagemExcecao(e));
        throw;
    }
    try {
        GravarNoObjeto(NumLinha, Sql);
        return true;
    } catch (const std::exception& e) {
        if (GrupoPerdido())
            throw EVorstalDBError(kGrupoPerdido, MensagemExcecao(e));
        // Only this line is undone; it goes to the integration log.
        try {
            ExecutarControle(QStringLiteral("ROLLBACK TO SAVEPOINT ") + kSavepointLinha);
            TratarErro(MensagemExcecao(e), DetalheDe(e), NumLinha);
        } catch (const std::exception& e2) {
            if (GrupoPerdido())
                throw EVorstalDBError(kGrupoPerdido, MensagemExcecao(e2));
            throw;
        }
    }
    return false;
}

bool TLayoutBase::ValidarInclusao() {
    TClasseNegocio* o = FObjetoNegocio.get();
    TClientDataSet* ds = FDataSetDados.get();
    o->SetFlgIntegracao(true);
    // Every column by its name, then the class's own typed copy: a class without one would
    // otherwise be validated (and a refused row logged) empty.
    o->DataSetToAtributo(ds);
    o->DataSetToAtributoFixo(ds);
    // The group's transaction belongs to the layout: the object neither commits nor undoes it.
    o->SetFlgControlaTransacao(false);
    o->Setcnpj_licenca(fcnpj_licenca);
    ConferirValoresNasColunas();
    o->EfetuarPreValidacao();
    o->EfetuarValidacao();
    return ValidarRegistro(ds);
}

void TLayoutBase::ConferirValoresNasColunas() {
    if (!FForaDoCampo.isEmpty())
        throw EVorstalError(FForaDoCampo);
    TClasseNegocio* o = FObjetoNegocio.get();
    TClientDataSet* ds = FDataSetDados.get();
    if (FLimitesDe != o->metaObject()) {
        // The fields of the row that are columns of the class's table, with the columns' sizes,
        // read once a run from the dictionary (after the rows in flight are answered).
        ColherCopiaEmVoo();
        TConexaoServidor* c = Conexao();
        TClientDataSet colunas;
        c->AbrirSQL(c->SQLRetornarEstruturaTabela(o->PegarNomeTabelaSQL(), c->GetOwnerDB()),
                    colunas);
        const TField* nome = colunas.FieldByName(QStringLiteral("COLUNA"));
        const TField* tipo = colunas.FieldByName(QStringLiteral("TIPO"));
        const TField* tamanho = colunas.FieldByName(QStringLiteral("TAMANHO"));
        const TField* escala = colunas.FieldByName(QStringLiteral("PRECISAO"));
        FLimites.clear();
        for (colunas.First(); !colunas.Eof(); colunas.Next()) {
            const TField* f = ds->FindField(nome->AsString());
            if (f == nullptr || tamanho->IsNull() || tamanho->AsInteger() <= 0)
                continue;
            const QString t = tipo->AsString().trimmed().toUpper();
            const bool texto = t == QLatin1String("STR");
            const bool numero = t == QLatin1String("INT") || t == QLatin1String("FLOAT");
            const bool campoTexto = f->DataType() == ftString || f->DataType() == ftMemo;
            if ((texto && campoTexto) || (numero && !campoTexto))
                FLimites.push_back({f->Index(), texto, int(tamanho->AsInteger()),
                                    escala->IsNull() ? 0 : std::max(int(escala->AsInteger()), 0)});
        }
        FLimitesDe = o->metaObject();
    }
    for (const TLimiteColuna& l : FLimites) {
        const TField* f = ds->Fields(l.Campo);
        if (f->IsNull())
            continue;
        if (l.Texto) {
            const QString t = f->AsString();
            if (ValorForaDaColuna::TamanhoTexto(t) > l.Tamanho)
                throw EVorstalError(ValorForaDaColuna::MensagemTexto(f->FieldName(), t, l.Tamanho));
        } else if (const double d = f->AsFloat();
                   !ValorForaDaColuna::NumeroCabe(d, l.Tamanho, l.Escala)) {
            throw EVorstalError(ValorForaDaColuna::MensagemNumero(f->FieldName(), FloatToStr(d),
                                                                  l.Tamanho - l.Escala));
        }
    }
}

void TLayoutBase::GravarNoObjeto(int NumLinha, const QString* Sql) {
    TClasseNegocio* o = FObjetoNegocio.get();
    if (Sql == nullptr) {
        // The class's own write (the row is already validated); a stored key updates its row.
        // Without a file line the class raises its refusal (to be logged here) instead of
        // writing it to its own error file.
        PrepararAlteracao(NumLinha);
        o->Setlog_linha_arquivo(0);
        try {
            o->Incluir();
        } catch (const EVorstalException& e) {
            if (!ViolaChavePrimaria(e) && !e.Message.contains(kChaveExistente) &&
                !e.Message2.contains(kChaveExistente))
                throw;
            o->Alterar();
        }
        if (o->FlgRegistroRejeitado())
            throw EVorstalError(QStringLiteral("[TLayOutBase] O registro foi recusado por %1.")
                                    .arg(QString::fromLatin1(o->metaObject()->className())));
        return;
    }
    const QString& sql = *Sql;
    if (sql.trimmed().isEmpty())
        return;  // nothing to store
    try {
        Conexao()->ExecutarSQL(sql, NumLinha);
    } catch (const EVorstalDBAlert& e) {
        // A value the server cannot take as given (out of range, too long, not of the column's
        // kind) refuses the line: the class's own insert would store the row without it.
        if (const auto* erro = dynamic_cast<const EErroServidorBD*>(&e);
            erro != nullptr && erro->SQLState().startsWith(QLatin1String("22")))
            throw;
        // A duplicate key updates the row; another refusal goes through the class's own insert.
        PrepararAlteracao(NumLinha);
        if (ViolaChavePrimaria(e))
            o->Alterar();
        else
            o->Incluir();
    } catch (const EVorstalError& e) {
        if (!ViolaChavePrimaria(e))
            throw;
        PrepararAlteracao(NumLinha);
        o->Alterar();
    }
}

void TLayoutBase::PrepararAlteracao(int NumLinha) {
    TClasseNegocio* o = FObjetoNegocio.get();
    o->SetFlgIntegracao(true);
    o->DataSetToAtributo(FDataSetDados.get());
    o->Setlog_linha_arquivo(NumLinha);
    o->Setlog_data(FDataFimMesCompetencia);
}

void TLayoutBase::ConfirmarGravacao() {
    TGrupoGravacao& g = *FGrupo;
    if (g.LinhasNoGrupo == 0) {
        g.Pendentes.clear();
        return;
    }
    TConexaoServidor* c = Conexao();
    try {
        if (g.ComLinhasNaoEnviadas != nullptr)
            g.ComLinhasNaoEnviadas->EnviarLinhasDoGrupo();
        if (g.CopiaAguardando != nullptr)
            g.CopiaAguardando->EnviarLinhasDoGrupo();
        ColherCopiaEmVoo();
        if (!c->Conectado() || !c->InTransaction())
            throw EVorstalDBError(kGrupoPerdido);
        c->CommitTransaction();
    } catch (...) {
        MarcarGrupoPerdido();
        throw;
    }
    g.SavepointAberto = false;
    g.LinhasNoGrupo = 0;
    g.Relogio.invalidate();
    g.Pendentes.clear();
    for (TLayoutBase* m : g.Membros) {
        m->FLinhasGravadas += m->FGravadasNoGrupo;
        m->FGravadasNoGrupo = 0;
    }
}

// ---------------------------------------------------------------------------------------------
// Rejected rows

void TLayoutBase::TratarErro(const QString& Mensagem1, const QString& Mensagem2, int Linha) {
    GravarRejeicao(FObjetoNegocio.get(), Mensagem1, Mensagem2, Linha, true);
}

void TLayoutBase::TratarErro(TClasseNegocio* ObjetoNegocio, const QString& Mensagem1,
                             const QString& Mensagem2, int Linha) {
    GravarRejeicao(ObjetoNegocio, Mensagem1, Mensagem2, Linha, false);
}

void TLayoutBase::GravarRejeicao(TClasseNegocio* Objeto, const QString& Mensagem1,
                                 const QString& Mensagem2, int Linha, bool IgnorarNaoAlterado) {
    const QString texto = Mensagem1.contains(Mensagem2)
                              ? Mensagem1.trimmed()
                              : (Mensagem1 + QLatin1Char(' ') + Mensagem2).trimmed();
    QString traduzido = texto;
    try {
        if (!Objeto)
            throw EVorstalError(QStringLiteral("nenhum objeto de negócio"));
        traduzido = TTraducaoErroFK::Traduzir(trInclusao, texto, Objeto->PegarNomeTabelaSQL());
        TConexaoServidor* c = Conexao();
        if (FDataFimMesCompetencia.Valor() <= 0)
            FDataFimMesCompetencia = TDateTime::FromQDate(c->PegarDataServidorBD());
        if (texto.contains(QLatin1String("PK_"), Qt::CaseInsensitive) ||
            texto.contains(kChaveExistente) ||
            (IgnorarNaoAlterado &&
             texto.contains(QStringLiteral("[TClasseNegocio] Nenhum registro foi alterado."))))
            return;
        ++FLinhasRecusadas;
        if (!TabelaTemEspelho(Objeto->PegarNomeTabelaSQL())) {
            RegistrarRejeicaoNoDia(Objeto, traduzido, Linha);
            return;
        }
        Objeto->Setlog_id(Objeto->PegarProximoSequencialLog());
        Objeto->Setlog_msg(traduzido.left(2048));
        Objeto->Setlog_linha_arquivo(Linha);
        Objeto->SetIsLogIntegracao(true);
        Objeto->Setlog_data(FDataFimMesCompetencia);
        // Outside a group the log row is committed at once; inside one it goes with the group.
        const bool controla = !IgnorarNaoAlterado && !c->InTransaction();
        Objeto->SetFlgControlaTransacao(controla);
        try {
            Objeto->IncluirLog();
        } catch (...) {
            Objeto->SetFlgControlaTransacao(false);
            throw;
        }
        Objeto->SetFlgControlaTransacao(false);
    } catch (const std::exception& e) {
        // The rejection is never lost, and a failed log write never ends the run.
        RegistrarRejeicaoNoDia(Objeto,
                               traduzido + QStringLiteral(" (não gravado no log de integração: ") +
                                   MensagemExcecao(e) + QLatin1Char(')'),
                               Linha);
    }
}

bool TLayoutBase::TabelaTemEspelho(const QString& Tabela) {
    const QString chave = Tabela.toUpper();
    const auto it = FEspelhos.constFind(chave);
    if (it != FEspelhos.constEnd())
        return it.value();
    // The mirror of TAB_X is TLG_X; the catalogue says whether it exists.
    const bool existe = chave.startsWith(QLatin1String("TAB_")) &&
                        Conexao()->TabelaExiste(QStringLiteral("TLG_") + chave.mid(4));
    FEspelhos.insert(chave, existe);
    return existe;
}

void TLayoutBase::RegistrarRejeicaoNoDia(TClasseNegocio* Objeto, const QString& Mensagem,
                                         int Linha) {
    const QString classe = Objeto ? QString::fromLatin1(Objeto->metaObject()->className())
                                  : QString::fromLatin1(metaObject()->className());
    try {
        GravarLog(tlErro,
                  QStringLiteral("[") + classe + QStringLiteral("] Linha ") +
                      QString::number(Linha) + QStringLiteral(": ") + Mensagem,
                  true);
    } catch (...) {
        // Nothing left to write to.
    }
}
