#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <vector>

#include "U_DialetoSQL.h"
#include "U_ImportaExportaBase.h"
#include "U_TiposBasicos.h"

class TClasseNegocio;
class TClientDataSet;
class TField;
class TDoctoFiscalItem;
class TLayOutNFSDet;
class TMemoriaEscrita;
class TLayOutNFSDetV001;
class TLayOutNFSDetV002;
class TLayOutNFSDetV003;
class TLayOutNFSGravacao;
class TProduto_Servico;
class TZQConector;

// Layout version of an NFS-e file (its header's characters 2 to 4); only 001 to 003 have a
// detail layout.
enum TTipoModeloIntegracaoNFS {
    tminV001,
    tminV002,
    tminV003,
    tminV004,
    tminV005,
    tminV006,
    tminNone
};

// File kind: ';'-separated values in the order of the layout's fields, or fixed-width positions.
enum TTipoArquivo { taCSV, taTXT };

// The participant data of one detail row.
struct TDadosParticipante {
    QString COD_FCONTRIBUINTE;
    QString COD_FPARTICIPANTE;
    QString NOM_PARTICIPANTE;
    QString END_LOGR_PARTICIPANTE;
    QString END_NUM_PARTICIPANTE;
    QString END_COMPL_PARTICIPANTE;
    QString END_BAIRRO_PARTICIPANTE;
    QString DES_CEP;
    QString DES_EMAIL;
    QString NUM_IE_PARTICIPANTE;
    qint64 COD_FMUNICIPIO = 0;
};

// The import of a municipal NFS-e export file: the file is read whole through the detail layout
// of its version, then every NFS-e becomes, for the logged taxpayer, a participant (the other
// party), one service document (provided or contracted) with one service item, and the
// product-service pair of the provider's municipality.
//
// The taxpayer's side of an NFS-e is the party whose CNPJ is the logged taxpayer's or one of its
// establishments' (the provider first); when neither is, the taker is taken as that side. A
// document already imported (same taxpayer, establishment, system, participant, kind, period
// and number) is passed over, as are participants and pairs already stored; any other refusal
// is written to the integration log with its line and the run goes on. A cancelled NFS-e is
// stored with the situation "02".
//
// Participants are stored first, their inserts a hundred per round trip, a refused send stored
// again one participant at a time, each under its own savepoint. Documents and items then go
// through the record layout engine's grouped mode: documents in bulk copies, their items (with
// their ISS) in others half a copy behind, a refused copy stored again row by row under
// savepoints so that a refused record undoes only itself; a transaction is committed, with every
// item of its documents, every LinhasPorTransacao NFS-e or once open 2 seconds. The
// product-service pairs of the stored items follow.
// Every value from the file enters a statement through the connection's quoting, and every
// look-up is filtered by the tenant.
// The logged taxpayer must be the logged tenant's, and no NFS-e may fall to a taxpayer of another
// tenant: either refuses the run before anything is stored. A file without any NFS-e is refused
// (a header without NFS-e as an empty file is).
class TImportaExportaNFServico : public TImportaExportaBase {
    Q_OBJECT
  public:
    Q_INVOKABLE explicit TImportaExportaNFServico(TConexaoServidor* ConexaoServidor,
                                                  QObject* parent = nullptr);
    ~TImportaExportaNFServico() override;

    // "001" to "006" (blanks around ignored) their versions; anything else tminNone.
    static TTipoModeloIntegracaoNFS StringToTipoModeloIntegracaoNFS(const QString& Valor);

    TLayOutNFSDetV001* LayOutNFSDetV001() const { return FLayOutNFSDetV001.get(); }
    TLayOutNFSDetV002* LayOutNFSDetV002() const { return FLayOutNFSDetV002.get(); }
    TLayOutNFSDetV003* LayOutNFSDetV003() const { return FLayOutNFSDetV003.get(); }
    // The layout of the current version; null for versions without one.
    TLayOutNFSDet* LayOut() const;
    TProduto_Servico* Produto_Servico() const { return FProduto_Servico; }

    TZQConector* ZQConector() const { return FZQConector; }
    void SetZQConector(TZQConector* Value);
    int LinhasPorLote() const { return FLinhasPorLote; }
    QString Contribuinte() const { return FContribuinte; }
    void SetContribuinte(const QString& Value) { FContribuinte = Value; }
    TDateTime GetDataImp() const { return FDataImp; }
    void SetDataImp(const TDateTime& Value) { FDataImp = Value; }
    TTipoArquivo TipoArquivo() const { return FTipoArquivo; }
    void SetTipoArquivo(TTipoArquivo Value);
    TTipoModeloIntegracaoNFS TipoModeloIntegracaoNFS() const { return FTipoModeloIntegracaoNFS; }
    void SetTipoModeloIntegracaoNFS(TTipoModeloIntegracaoNFS Value) {
        FTipoModeloIntegracaoNFS = Value;
    }
    bool GravarLog() const { return FGravarLog; }
    // NFS-e per committed transaction of the storage run (5,000 unless set; at least 1); a
    // transaction of documents and items is also committed once it has been open 2 seconds.
    int LinhasPorTransacao() const { return FLinhasPorTransacao; }
    void SetLinhasPorTransacao(int Value) { FLinhasPorTransacao = Value < 1 ? 1 : Value; }

    // Takes the tenant CNPJ and creates the layout of the version (set before).
    void CriarObjetos(const QString& CNPJ);

    void ImportarArquivo() override;
    // The NFS-e records (documents and items) refused into the integration log in this run.
    qint64 LinhasRecusadas() const override;
    // Always false: nothing read makes the storage wait.
    bool VerificaImportacao() const { return false; }
    // Stores what was read. A failure outside the system's records is rolled back (what was
    // committed stays) and kept in MensagemFalha; whether the run reached its end.
    bool Gravar();
    QString MensagemFalha() const { return FMensagemFalha; }
    // Called with the text of a failure while an item is built (the item is stored as built).
    std::function<void(const QString&)> AoAvisar;
    // The server's date without time: the log date of every record of the run.
    TDateTime DataLog();

    // The statement that fills the establishment's and the participant's municipality of a
    // taxpayer's documents of one establishment and source system, issued or received within
    // the dates, under the tenant: the ERP file's refresh, the codes quoted as plain values.
    static QString MontarSQLCOD_MUNICIPIO(const QString& CodContribuinte,
                                          const QString& CodEstabelecimento,
                                          const QString& CodSistema, const TDateTime& DataInicial,
                                          const TDateTime& DataFinal, TTipoBD TipoBD,
                                          const QString& CnpjLicenca);

  protected:
    void ProcessarLinha(const QString& Linha, qint64 NumLinha) override;
    void FinalizarImportacao() override;

  private:
    struct TLinhaNFS;

    void CriarLayout();
    // The field of the layout's row dataset that a read line is taken from.
    const TField* CampoLido(const TClientDataSet* DataSet, const char* Campo);
    TConexaoServidor* ConexaoConsulta() const;
    void Progresso(const QString& Ponto, int Percentual);
    void PassoGravacao();
    void ConfirmarLote(bool Forcar);
    // The layouts that store documents and items, ready for a run.
    void PrepararGravacao();
    // The derived values of every row, and the look-ups they need.
    void CompletarDadosDocumentos();
    // Refuses the run (naming the NFS-e's line) when an NFS-e's taxpayer is registered under
    // another tenant.
    void ConferirContribuintesDasNotas();
    void GravarParticipantes();
    void GravarDocumentos();
    void GravarItem(TLinhaNFS& Linha);
    // The item's values in the order of the item layout's columns.
    QVariantList LinhaDoItem(const TDoctoFiscalItem& Item) const;
    // The pairs of the items stored, after them.
    void GravarProdutosServicos();
    void CarregarParesExistentes();
    void GravarProdutoServico(TLinhaNFS& Linha, const QString& Produto, const QString& Servico);
    QString ChavePar(const TLinhaNFS& Linha) const;
    TDadosParticipante MontarDadosParticipante(const TLinhaNFS& Linha) const;
    void CarregarEstabelecimentos();
    void CarregarParticipantesExistentes();
    // Hands Consultar the distinct keys of the lines as a list of row literals, at most
    // kChavesPorConsulta at a time: Chave gives a line's key (empty: the line is left out),
    // Literal its row literal.
    void ConsultarEmLotes(const std::function<QString(const TLinhaNFS&)>& Chave,
                          const std::function<QString(const TLinhaNFS&)>& Literal,
                          const std::function<void(const QString&)>& Consultar) const;
    void CarregarDocumentosExistentes();
    void CarregarUltimosItens();
    QString IdentificarTipoEmitente(const QString& Prestador, const QString& Tomador) const;
    QString PegarContribuinte(const QString& CNPJ);
    QString PegarContribuinteEstabelecimento(const QString& CNPJ);
    static bool VerificarMatriz(const QString& CNPJ);
    qint64 CodigoMunicipio(const QString& Cidade);
    void Rejeitar(TClasseNegocio* Objeto, const std::exception& e, int Linha);
    static QString ChaveItem(const QString& Servico, const QString& Participante,
                             const QString& Estabelecimento, const QString& Contribuinte);
    QString ChaveDocumento(const TLinhaNFS& Linha) const;

    std::unique_ptr<TLayOutNFSDetV001> FLayOutNFSDetV001;
    std::unique_ptr<TLayOutNFSDetV002> FLayOutNFSDetV002;
    std::unique_ptr<TLayOutNFSDetV003> FLayOutNFSDetV003;
    TProduto_Servico* FProduto_Servico = nullptr;
    TZQConector* FZQConector = nullptr;
    int FLinhasPorLote = 0;
    QString FContribuinte;
    TDateTime FDataImp;
    TTipoArquivo FTipoArquivo = taTXT;
    TTipoModeloIntegracaoNFS FTipoModeloIntegracaoNFS = tminV001;
    bool FGravarLog = false;
    int FLinhasPorTransacao = 5000;
    QString FMensagemFalha;

    // The fields of the row dataset looked up so far (by the name's text).
    const TClientDataSet* FDataSetLido = nullptr;
    QHash<const char*, const TField*> FCamposLidos;

    // The storage run's state.
    std::vector<TLinhaNFS> FLinhas;
    // Whether the file read has its header (a line "1").
    bool FComCabecalho = false;
    TDateTime FDataLog;
    int FNoLote = 0;
    QSet<QString> FEstabelecimentos;
    QHash<QString, QString> FContribuinteDoEstabelecimento;
    QHash<QString, qint64> FMunicipios;
    QSet<QString> FParticipantes;
    QSet<QString> FDocumentos;
    QSet<QString> FPares;
    // The latest item of each service, participant, establishment and taxpayer, as a row of the
    // item layout; a new item's row.
    QHash<QString, QVariantList> FUltimosItens;
    QVariantList FItemNovo;
    QHash<QString, int> FColunasItem;
    QHash<const char*, int> FColunaDoNome;
    std::shared_ptr<TMemoriaEscrita> FMemoriaEscrita;
    std::unique_ptr<TZQConector> FConectorGravacao;
    std::unique_ptr<TLayOutNFSGravacao> FLayoutDocumento;
    std::unique_ptr<TLayOutNFSGravacao> FLayoutItem;
};
