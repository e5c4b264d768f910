#pragma once

#include <QDate>
#include <QString>
#include <functional>
#include <memory>

#include "U_ClasseNegocioEscrita.h"

class TClientDataSet;
class TCorrigeNota;
class TDoctoFiscal;

// Rewrites the header of one document of a kind the documents area does not own (the other
// documents) from its items: the document class's own totalling, then its ordinary alteration
// with all its validations, in a transaction of its own. One corrector serves a whole run.
class TCorretorCabecalho {
  public:
    virtual ~TCorretorCabecalho() = default;
    // The document that the properties of `Nota` identify (taxpayer, establishment,
    // participant, system, kind, code and period key).
    virtual void CorrigirCabecalho(const TCorrigeNota& Nota) = 0;
};
using TFabricaCorretorCabecalho =
    std::function<std::unique_ptr<TCorretorCabecalho>(TConexaoServidor* Conexao)>;

// The header correction: lists the documents of one establishment and month whose header tax
// values disagree with the sums of their items, and rewrites their headers from the items, one
// document at a time. Kind 0 are the invoices (TDoctoFiscal); kind 1 the other documents, whose
// corrector the area that owns them registers (RegistrarCorretor).
class TCorrigeNota : public TClasseNegocioEscrita {
    Q_OBJECT
    Q_PROPERTY(int TipoDocto MEMBER TipoDocto)
    Q_PROPERTY(QDate DataInicial MEMBER DataInicial)
    Q_PROPERTY(QDate DataFinal MEMBER DataFinal)
    Q_PROPERTY(QString cod_fcontribuinte MEMBER cod_fcontribuinte)
    Q_PROPERTY(QString cod_festabelecimento MEMBER cod_festabelecimento)
    Q_PROPERTY(qint64 ChaveEscrita MEMBER ChaveEscrita)
    Q_PROPERTY(qint64 chv_escrita MEMBER chv_escrita)
    Q_PROPERTY(QString Sistema MEMBER Sistema)
    Q_PROPERTY(QString FlgDocto MEMBER FlgDocto)
    Q_PROPERTY(QString cod_fparticipante MEMBER cod_fparticipante)
    Q_PROPERTY(qint64 Nota MEMBER Nota)
    Q_PROPERTY(bool CancelaProcesso MEMBER CancelaProcesso)

  public:
    static const QString kErroCorrecao;

    Q_INVOKABLE explicit TCorrigeNota(TConexaoServidor* ConexaoServidor, QObject* parent = nullptr);
    ~TCorrigeNota() override;

    // The documents of the kind, taxpayer and establishment whose entry/exit date lies in the
    // range and whose header differs from the items' sums (base ICMS, base ST and ST by more
    // than 0,01; ICMS, PIS and COFINS by 0,01 or more; a pair with a null side never counts).
    QString SQLListaCadastro() override;
    // Creates the document object of the kind in TipoDocto when it does not exist yet; for a
    // kind without a registered corrector it raises EVorstalException.
    void CriaObjeto();
    void DestroiObjeto();
    // Copies the document's identification from a list row (taxpayer, establishment,
    // participant, system, kind, code and the row's own period key).
    void CarregarLinha(const TClientDataSet& Linha);
    // Corrects the document the properties identify; nothing while a cancel is requested. A
    // failure of the system's family is raised again as EVorstalException kErroCorrecao + its
    // detail + " - " + its message.
    void CorrigeCabecalho();

    // The period key as year and month (YYYYMM).
    static qint64 ChaveDoMes(int Ano, int Mes);

    // The correctors of the kinds other than the invoices (1: other documents). Registering an
    // empty factory forgets it.
    static void RegistrarCorretor(int Tipo, TFabricaCorretorCabecalho Fabrica);
    static bool CorretorRegistrado(int Tipo);

    int TipoDocto = 0;
    QDate DataInicial;
    QDate DataFinal;
    QString cod_fcontribuinte;
    QString cod_festabelecimento;
    // The chosen year and month.
    qint64 ChaveEscrita = 0;
    // The listed document's own period key (0: ChaveEscrita): a goods exit listed by its entry
    // date may be filed under its issue month, an extemporaneous document under another.
    qint64 chv_escrita = 0;
    QString Sistema;
    QString FlgDocto;
    QString cod_fparticipante;
    qint64 Nota = 0;
    bool CancelaProcesso = false;

    // The period key the document is read under.
    qint64 ChaveDocumento() const { return chv_escrita != 0 ? chv_escrita : ChaveEscrita; }

  private:
    void CorrigeNotaFiscal();

    TNegocioPtr<TDoctoFiscal> FDocFiscal;
    std::unique_ptr<TCorretorCabecalho> FDocEx;
};
