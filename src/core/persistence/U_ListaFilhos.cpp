#include "U_ListaFilhos.h"

#include <memory>
#include <vector>

#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_ControlesDesativados.h"
#include "U_DataSource.h"
#include "U_PlanoMantido.h"
#include "U_VorstalException.h"

namespace {

const QString kIDXMestre = QStringLiteral("IDXMestre");
const QString kIDX = QStringLiteral("IDX");
const QString kImagem = QStringLiteral("FLG_IMG_STATUS_MANUTENCAO");
const QString kManutencao = QStringLiteral("FLG_STATUS_MANUTENCAO");
const QString kPersistente = QStringLiteral("FLG_STATUS_PERSISTENTE");

// Image indexes of the grid.
enum : int { imgIncluido = 0, imgAlterado = 1, imgExcluido = 2, imgLido = 3, imgInconsistente = 4 };

// The child query as one that returns no row: enough to learn its columns without reading them.
QString SemLinhas(const QString& sql) {
    return QStringLiteral("select * from (") + sql + QStringLiteral(") filhos where 1 = 0");
}

}  // namespace

TListaFilhos::TListaFilhos(TConexaoServidor* ConexaoServidor, TListaFilhos* pListaMestre,
                           TClasseObjetoFilho ClassObjetoFilho, TClasseNegocio* ObjetoPai,
                           QObject* parent)
    : QObject(parent),
      FDataSetControle(new TClientDataSet(this)),
      FConexaoServidor(ConexaoServidor),
      FObjetoFilho(TClasseNegocioFilho::CriarFilho(ClassObjetoFilho, ConexaoServidor, ObjetoPai)),
      FListaMestre(pListaMestre) {
    CriarDataSetControle();
    if (FListaMestre) {
        FDSMaster = new TDataSource(this);
        FDSMaster->SetDataSet(FListaMestre->DataSetControle());
        FDataSetControle->SetIndexFieldNames(kIDXMestre);
        FDataSetControle->SetMasterFields(kIDX);
        FDataSetControle->SetMasterSource(FDSMaster);
    }
}

TListaFilhos::~TListaFilhos() {
    // The link to the master goes before the dataset it feeds.
    if (FDataSetControle)
        FDataSetControle->SetMasterSource(nullptr);
    delete FDSMaster;
    delete FDataSetControle;
}

void TListaFilhos::CriarDataSetControle() {
    TFieldDefs& defs = FDataSetControle->FieldDefs();
    defs.Clear();
    if (FListaMestre)
        defs.Add(kIDXMestre, ftInteger);
    defs.Add(kIDX, ftInteger);
    defs.Add(kImagem, ftInteger);
    defs.Add(kManutencao, ftString, 1);
    defs.Add(kPersistente, ftString, 1);
    FCamposStatus = defs.Count();

    const QString sql = FObjetoFilho->SQLListarFilhos();
    auto criar = [this] {
        FDataSetControle->CreateDataSet();
        FDataSetControle->SetLogChanges(false);
    };
    if (sql.trimmed().isEmpty()) {
        criar();
        return;
    }
    try {
        // Learnt once per connection: every object of the class lists the same columns.
        const TFieldDefs& colunas = FConexaoServidor->ColunasDaConsulta(SemLinhas(sql));
        for (int i = 0; i < colunas.Count(); ++i) {
            TFieldDef def = colunas[i];
            def.Required = false;
            defs.Add(def);
        }
    } catch (...) {
        criar();
        throw;
    }
    criar();
}

void TListaFilhos::AcertarIDXMestre() {
    if (!FListaMestre)
        return;
    FDataSetControle->FieldByName(kIDXMestre)
        ->SetAsInteger(FListaMestre->DataSetControle()->FieldByName(kIDX)->AsInteger());
}

// The read of one list's rows: its fields formatted and its view held while the rows load
// (query, dataset, the marks of a read row), then the view built and the cursor on the first row.
class TLeituraLista {
  public:
    explicit TLeituraLista(TListaFilhos& Lista)
        : FLista(Lista),
          FCongelar(std::make_unique<TControlesDesativados>(*Lista.FDataSetControle)) {}

    TConexaoServidor::TCarga Carga() const {
        TClientDataSet* ds = FLista.FDataSetControle;
        // The listing's columns follow the status fields: they were learnt from the same query.
        for (int i = FLista.FCamposStatus; i < ds->FieldCount(); ++i) {
            TField* controle = ds->Fields(i);
            FLista.FObjetoFilho->FormatarCampoDataSet(controle);
            if (FLista.onFormatarCamposDataSetControle)
                FLista.onFormatarCamposDataSetControle(controle);
        }
        // The rows go from the server straight into the control dataset's cells: the same
        // conversion a field write makes, without the per-row append/post work and
        // notifications; the view is built once.
        const int idx = ds->FieldByName(kIDX)->Index();
        const int manutencao = ds->FieldByName(kManutencao)->Index();
        const int imagem = ds->FieldByName(kImagem)->Index();
        const int persistente = ds->FieldByName(kPersistente)->Index();
        int idxMestre = -1;
        QVariant valorMestre;
        if (FLista.FListaMestre) {
            idxMestre = ds->FieldByName(kIDXMestre)->Index();
            valorMestre = QVariant(
                qint64(FLista.FListaMestre->DataSetControle()->FieldByName(kIDX)->AsInteger()));
        }
        TConexaoServidor::TCarga carga;
        carga.Instrucao = FLista.FObjetoFilho->InstrucaoListarFilhos();
        carga.SQL = carga.Instrucao.Literal;
        carga.DataSet = ds;
        carga.AoLer = [=, numero = qint64(0)](QVariant* linha) mutable {
            static const QVariant lido(QStringLiteral("L"));
            static const QVariant sim(QStringLiteral("S"));
            static const QVariant imagemLido{qint64(imgLido)};
            if (idxMestre >= 0)
                linha[idxMestre] = valorMestre;
            linha[idx] = QVariant(++numero);
            linha[manutencao] = lido;
            linha[imagem] = imagemLido;
            linha[persistente] = sim;
        };
        return carga;
    }

    void Concluir() {
        FLista.FDataSetControle->ConcluirCarga();
        FLista.FDataSetControle->First();
        FCongelar.reset();
    }

  private:
    TListaFilhos& FLista;
    std::unique_ptr<TControlesDesativados> FCongelar;
};

void TListaFilhos::LerFilhos() {
    LerFilhos({this});
}

void TListaFilhos::LerFilhos(const QList<TListaFilhos*>& Listas,
                             const std::vector<TCargaSQL>& Junto) {
    if (Listas.isEmpty())
        return;
    std::vector<std::unique_ptr<TLeituraLista>> leituras;
    std::vector<TConexaoServidor::TCarga> cargas = Junto;
    // The answers of the statements around a list read on the kept plan.
    std::vector<std::unique_ptr<TClientDataSet>> ajustes;
    const auto ajuste = [&](const TInstrucaoParametrizada& Instrucao) {
        ajustes.push_back(std::make_unique<TClientDataSet>());
        cargas.push_back(TCargaSQL::Abrindo(Instrucao, *ajustes.back()));
    };
    for (TListaFilhos* l : Listas) {
        leituras.push_back(std::make_unique<TLeituraLista>(*l));
        const bool mantido = l->FObjetoFilho->ListarComPlanoMantido() &&
                             TPlanoMantido::Aplicavel(l->FConexaoServidor);
        if (mantido)
            ajuste(TPlanoMantido::Manter());
        cargas.push_back(leituras.back()->Carga());
        if (mantido)
            ajuste(TPlanoMantido::Devolver());
    }
    Listas.first()->FConexaoServidor->CarregarSQLs(cargas);
    for (auto& l : leituras)
        l->Concluir();
}

void TListaFilhos::IncluirFilho() {
    validarNumeroMaximoItens();
    const int linhas = FDataSetControle->RecordCount();
    FDataSetControle->Append();
    AcertarIDXMestre();
    FDataSetControle->FieldByName(kIDX)->SetAsInteger(linhas + 1);
    FDataSetControle->FieldByName(kManutencao)->SetAsString(QStringLiteral("I"));
    FDataSetControle->FieldByName(kPersistente)->SetAsString(QStringLiteral("N"));
    FDataSetControle->FieldByName(kImagem)->SetAsInteger(imgIncluido);
}

void TListaFilhos::AlterarFilho() {
    const int linha = FDataSetControle->RecNo();
    FDataSetControle->Edit();
    AcertarIDXMestre();
    FDataSetControle->FieldByName(kIDX)->SetAsInteger(linha);
    FDataSetControle->FieldByName(kManutencao)->SetAsString(QStringLiteral("A"));
    FDataSetControle->FieldByName(kImagem)->SetAsInteger(imgAlterado);
}

void TListaFilhos::ExcluirFilho() {
    if (FDataSetControle->FieldByName(kPersistente)->AsString() != QLatin1String("S")) {
        FDataSetControle->Delete();
        return;
    }
    const int linha = FDataSetControle->RecNo();
    FDataSetControle->Edit();
    AcertarIDXMestre();
    FDataSetControle->FieldByName(kIDX)->SetAsInteger(linha);
    FDataSetControle->FieldByName(kManutencao)->SetAsString(QStringLiteral("E"));
    FDataSetControle->FieldByName(kImagem)->SetAsInteger(imgExcluido);
    FDataSetControle->Post();
}

void TListaFilhos::LimparFilho() {
    if (FDataSetControle->Active())
        FDataSetControle->EmptyDataSet();
}

void TListaFilhos::MarcarInconsistencia() {
    FDataSetControle->Edit();
    FDataSetControle->FieldByName(kImagem)->SetAsInteger(imgInconsistente);
    FDataSetControle->Post();
}

void TListaFilhos::ContarItens() {
    const TControlesDesativados congelar(*FDataSetControle);
    const TField* manutencao = FDataSetControle->FieldByName(kManutencao);
    int total = 0;
    for (FDataSetControle->First(); !FDataSetControle->Eof(); FDataSetControle->Next())
        if (manutencao->AsString() != QLatin1String("E"))
            ++total;
    FTotalItens = total;
}

void TListaFilhos::validarNumeroMaximoItens() {
    ContarItens();
    if (FNumMaxItens > 0 && FTotalItens >= FNumMaxItens)
        throw EVorstalAlert(QStringLiteral("O Número Máximo de Itens permitido é (") +
                            QString::number(FNumMaxItens) + QStringLiteral(")!"));
}

void TListaFilhos::validarNumeroMinimoItens() {
    ContarItens();
    if (FNumMinItens > 0 && FTotalItens < FNumMinItens)
        throw EVorstalAlert(QStringLiteral("O Número Mínimo de Itens é (") +
                            QString::number(FNumMinItens) + QStringLiteral(")!"));
}

void TListaFilhos::PrepararObjetoFilho() {
    // The status columns have no property: they only leave alert lines in the log.
    FObjetoFilho->DataSetToAtributo(FDataSetControle);
    if (FObjetoFilho->ObjetoNegocioPai())
        FObjetoFilho->AcertarChaveObjetoFilho(FObjetoFilho->ObjetoNegocioPai());
    FObjetoFilho->SetFlgControlaTransacao(false);
}

void TListaFilhos::GravarFilhos(bool Confirmar) {
    // The parent's insert, when held back, goes first: with the first run of new rows, or alone
    // before any other write of the rows and before any failure of theirs is reported, so that
    // its own failure is the one reported, as when it went alone before the rows.
    TClasseNegocio* pai = FObjetoFilho->ObjetoNegocioPai();
    bool falhaDoPai = false;
    const auto enviarPai = [&] {
        if (pai == nullptr || !pai->InclusaoRetida())
            return;
        falhaDoPai = true;
        pai->EnviarInclusaoRetida();
        falhaDoPai = false;
    };
    try {
        validarNumeroMinimoItens();
        FDataSetControle->First();
        const TControlesDesativados congelar(*FDataSetControle);
        const TField* manutencao = FDataSetControle->FieldByName(kManutencao);
        const TField* persistente = FDataSetControle->FieldByName(kPersistente);
        // The new rows of a class whose insert is its statement alone go to the server
        // together, each run of them before the next row that is updated or deleted.
        const bool conjunta =
            FObjetoFilho->InclusaoConjunta() && FObjetoFilho->CamposBlob().trimmed().isEmpty();
        TInclusoesPendentes pendentes;
        for (; !FDataSetControle->Eof(); FDataSetControle->Next()) {
            PrepararObjetoFilho();
            const QString status = manutencao->AsString();
            if (persistente->AsString() == QLatin1String("N")) {
                if (!conjunta) {
                    enviarPai();
                    FObjetoFilho->Incluir();
                    continue;
                }
                TInstrucaoParametrizada instrucao;
                if (FObjetoFilho->PrepararInclusaoConjunta(instrucao)) {
                    pendentes.Instrucoes.push_back(std::move(instrucao));
                    pendentes.Linhas.push_back(FDataSetControle->RecNo());
                    pendentes.LinhasArquivo.push_back(int(FObjetoFilho->log_linha_arquivo()));
                }
                continue;
            }
            if (status == QLatin1String("A") || status == QLatin1String("E")) {
                EnviarInclusoes(pendentes, pai, falhaDoPai);
                enviarPai();
                if (status == QLatin1String("A"))
                    FObjetoFilho->Alterar();
                else
                    FObjetoFilho->Excluir();
            }
        }
        // The list's last write: the caller's COMMIT may go with it.
        EnviarInclusoes(pendentes, pai, falhaDoPai, Confirmar);
    } catch (const EVorstalDBError& e) {
        if (falhaDoPai)
            throw;
        enviarPai();
        throw EVorstalDBError(e.Message, e.Message2);
    } catch (...) {
        if (!falhaDoPai)
            enviarPai();
        throw;
    }
}

TListaFilhos* TListaFilhos::UltimaAGravar(const QList<TListaFilhos*>& Listas) {
    for (auto l = Listas.crbegin(); l != Listas.crend(); ++l) {
        TClientDataSet* ds = (*l)->FDataSetControle;
        if (ds->Active() && !ds->IsEmpty())
            return *l;
        if ((*l)->FNumMinItens > 0)
            return nullptr;
    }
    return nullptr;
}

void TListaFilhos::EnviarInclusoes(TInclusoesPendentes& Pendentes, TClasseNegocio* Pai,
                                   bool& FalhaDoPai, bool Finais) {
    if (Pendentes.Instrucoes.empty())
        return;
    // The parent's insert held back leads the run.
    const bool comPai = Pai != nullptr && Pai->InclusaoRetida();
    if (comPai) {
        Pendentes.Instrucoes.insert(Pendentes.Instrucoes.begin(), Pai->TomarInclusaoRetida());
        Pendentes.Linhas.insert(Pendentes.Linhas.begin(), 0);
        Pendentes.LinhasArquivo.insert(Pendentes.LinhasArquivo.begin(),
                                       int(Pai->log_linha_arquivo()));
    }
    int falha = -1;
    try {
        if (Finais)
            FConexaoServidor->ExecutarInstrucoesFinais(Pendentes.Instrucoes, falha,
                                                       Pendentes.LinhasArquivo);
        else
            FConexaoServidor->ExecutarInstrucoes(Pendentes.Instrucoes, falha,
                                                 Pendentes.LinhasArquivo);
    } catch (...) {
        // The parent's statement answers as its own insert (it failed, or the session was lost
        // with it, the run's first statement).
        if (comPai && falha <= 0) {
            FalhaDoPai = true;
            throw;
        }
        // The row whose statement failed answers as its own insert would have.
        if (falha >= 0 && std::size_t(falha) < Pendentes.Linhas.size()) {
            FDataSetControle->SetRecNo(Pendentes.Linhas[std::size_t(falha)]);
            PrepararObjetoFilho();
        }
        FObjetoFilho->RecusarInclusaoConjunta();
    }
    Pendentes = TInclusoesPendentes();
}

void TListaFilhos::ExcluirFilhos() {
    if (FDataSetControle->IsEmpty())
        LerFilhos();
    const TControlesDesativados congelar(*FDataSetControle);
    for (FDataSetControle->First(); !FDataSetControle->Eof(); FDataSetControle->Next()) {
        FObjetoFilho->DataSetToAtributo(FDataSetControle);
        FObjetoFilho->SetFlgControlaTransacao(false);
        FObjetoFilho->Excluir();
    }
}
