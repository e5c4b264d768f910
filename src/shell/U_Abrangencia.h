#pragma once

#include <QString>

// The scope of a scheduled job (tab_fagendamento.par_abrangencia): a fixed-position text built
// by the windows that queue jobs and read back by the listing and the job runner.
//
//   1-3    job kind: "XXX" documents and ECF movement, "DFI" documents, "ECF" ECF movement,
//          "INV" inventory
//   4-17   establishment, left-padded with "0" to 14; "00000000000000" all establishments
//   18-20  ECF number left-padded with "0" to 3, "000" all ECF units; for inventory loads the
//          inventory reason left-padded to 3 (the reason is 19-20)
//   loads:  21-30 the source-system code (inventory loads end at 20)
//   purges: 21 "S" rows altered after import are deleted too, "N" they are kept;
//           22-31 the source-system code
//
// Codes are kept exactly as written, trailing blanks included ("VOLMERIK  ").
class TAbrangencia {
  public:
    // Job kinds (positions 1-3).
    static QString ProcessoTodos() { return QStringLiteral("XXX"); }
    static QString ProcessoDocumentos() { return QStringLiteral("DFI"); }
    static QString ProcessoECF() { return QStringLiteral("ECF"); }
    static QString ProcessoInventario() { return QStringLiteral("INV"); }
    // flg_tipo_processamento of a purge and of a load.
    static QString TipoLimpeza() { return QStringLiteral("0"); }
    static QString TipoCarga() { return QStringLiteral("1"); }

    QString Processo;
    // Empty: all establishments.
    QString CodEstabelecimento;
    // 0: all ECF units.
    int NumECF = 0;
    // Inventory loads: the reason "01".."05".
    QString MotivoInventario;
    // Purges: rows altered after import are deleted too.
    bool ExcluirAlterados = false;
    QString CodSistema;

    bool TodosEstabelecimentos() const { return CodEstabelecimento.isEmpty(); }
    // The text for a job of flg_tipo_processamento TipoProcessamento. Raises EVorstalAlert for a
    // part that does not fit its positions.
    QString Montar(const QString& TipoProcessamento) const;
    // Reads a text written by Montar; raises EVorstalAlert "Abrangência do agendamento
    // inválida: ..." when it cannot be read.
    static TAbrangencia Ler(const QString& Texto, const QString& TipoProcessamento);
};
