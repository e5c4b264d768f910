#pragma once

// The ICMS ledgers of an EFD ICMS/IPI file against their own fields and their adjustments, each
// finding on the ledger's line:
// - E110: VL_SLD_APURADO, VL_ICMS_RECOLHER and VL_SLD_CREDOR_TRANSPORTAR from the other fields
//   ((02+03+04+05) - (06+07+08+09+10), less the deductions); VL_TOT_AJ_DEBITOS,
//   VL_ESTORNOS_CRED, VL_TOT_AJ_CREDITOS, VL_ESTORNOS_DEB, VL_TOT_DED and DEB_ESP against the
//   E111 of own operations (third character of COD_AJ_APUR "0") by their use, the code's fourth
//   character ("0" other debits, "1" credit reversals, "2" other credits, "3" debit
//   reversals, "4" deductions, "5" special debits);
// - E210: VL_SLD_DEV_ANT_ST, VL_ICMS_RECOL_ST and VL_SLD_CRED_ST_TRANSPORTAR from the other
//   fields; VL_OUT_DEB_ST against the E220 of ST (third character "1") of uses "0" and "1",
//   VL_OUT_CRED_ST against those of "2" and "3", VL_DEDUCOES_ST and DEB_ESP_ST against "4" and
//   "5"; VL_RETENCAO_ST against the ST of the file's exits to the E200's state, late exits
//   (COD_SIT 01, 07) left out, and DEB_ESP_ST taking theirs (TRetencaoStEfd).
// - both against the document adjustments (C197, C597, C857, C897, D197, D737) of the file by
//   their code (table 5.3: third character the effect, fourth the ledger, "0" and "3" to "8"
//   own operations, "1" ICMS-ST of the state the code's first two characters name): E110
//   VL_AJ_DEBITOS and E210 VL_AJ_DEBITOS_ST the debits ("3", "4", "5") but those of late
//   documents (COD_SIT 01, 07), VL_AJ_CREDITOS and VL_AJ_CREDITOS_ST the credits ("0", "1",
//   "2"); the deductions ("6") add to VL_TOT_DED and VL_DEDUCOES_ST, the special debits ("7")
//   and the debits of late documents to DEB_ESP and DEB_ESP_ST, those of a code of fourth
//   character "0" or "1" only: a sub-ledger's code ("3" to "8") is a debit or credit, late or
//   not, and its deductions and special debits count in neither ledger;
// - an amount to pay (VL_ICMS_RECOLHER + DEB_ESP, VL_ICMS_RECOL_ST + DEB_ESP_ST above zero)
//   without an obligation (E116, E250) under its ledger; a state of 0015 without its E200;
// - an E111 whose code's third character is not "0" (own ICMS), an E220 whose is not "1"
//   (ICMS-ST): a finding on its line.
// Only what the file determines is compared exactly: E110's special debits also take the ICMS
// of late documents when the file has any (E210's take the late exits' ST, which
// TRetencaoStEfd sums), VL_OUT_CRED_ST also the ST credited on entries, and an
// adjustment whose code has no use counts as an other debit or other credit; those fields must
// then hold at least the adjustments of their use. A ledger whose line could not be read is
// not compared, nor its fields against adjustments that could not be read.

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>

#include "U_LeiauteOficialEfd.h"
#include "U_RetencaoStEfd.h"

namespace VerificacaoEfd {

class TApuracaoIcmsEfd {
  public:
    using TFalta = std::function<void(int linha, const QString& registro, const QString& texto)>;

    explicit TApuracaoIcmsEfd(TFalta falta);

    // Each line of a known record; `legivel` false when its fields or values could not be read.
    void Registro(int linha, const TRegistroOficial& r, const QStringList& campos, bool legivel);
    // The end of the file: a ledger still open is compared.
    void Encerrar();

  private:
    struct TApuracao {
        int nivel = -1;  // -1: none open
        int linha = 0;
        const TRegistroOficial* registro = nullptr;
        QStringList campos;
        bool legivel = true;
        bool ajustesLegiveis = true;
        qint64 porUtilizacao[6] = {};
        qint64 semUtilizacao = 0;  // adjustments whose code's fourth character is no use
        QString uf;                // of an E210, its E200's
        int obrigacoes = 0;        // its E116 or E250
    };

    // The document adjustments of a ledger, summed by their effect.
    struct TAjustesDocumento {
        qint64 debitos = 0, creditos = 0, deducoes = 0, especiais = 0;
    };

    void Ajuste(int linha, const QStringList& campos, const TRegistroOficial& r, bool legivel);
    void AjusteDocumento(const QStringList& campos, const TRegistroOficial& r, bool legivel);
    void Conferir();
    void ConferirIcms(const TApuracao& a);
    void ConferirSt(const TApuracao& a);
    void ConferirObrigacoes(const TApuracao& a, const char* recolher, const char* especiais,
                            const QString& registro);
    void ConferirDocumentos(const TApuracao& a, const TAjustesDocumento& d,
                            const QString& campoDebitos, const QString& campoCreditos,
                            const QString& apuracao);
    void Comparar(const TApuracao& a, const QString& campo, qint64 esperado, bool minimo,
                  const QString& origem);
    // A ledger field, the use (fourth character) of the adjustments it sums, whether the file
    // settles only its least value, and the document adjustments it also takes.
    struct TCampoUtilizacao {
        const char* campo;
        int utilizacao;
        bool minimo;
        qint64 documentos;
    };
    void CompararPorUtilizacao(const TApuracao& a, const QString& registro,
                               std::initializer_list<TCampoUtilizacao> Campos);

    TFalta falta_;
    TApuracao apuracao_;
    TAjustesDocumento documentoProprio_;
    QHash<QString, TAjustesDocumento> documentoSt_;  // by state
    bool documentoIlegivel_ = false;                 // a document adjustment could not be read
    bool documentoTardio_ = false;  // a late document (COD_SIT 01, 07) is in the file
    QString codSit_;                // of the last document
    QString ufSt_;                  // of the open E200
    QHash<QString, int> ufs0015_;   // the states of 0015, with the line of the first
    QSet<QString> ufsE200_;
    bool blocoE_ = false;  // the file has block E
    TRetencaoStEfd retencao_;
};

}  // namespace VerificacaoEfd
