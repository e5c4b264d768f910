#pragma once

#include <QString>
#include <functional>
#include <initializer_list>

#include "U_FiltroInconsistenciaFiscal.h"

class QObject;
class TClientDataSet;

// A set of document kinds (tdNenhum is never a member).
class TDoctoFiltro {
  public:
    TDoctoFiltro() = default;
    TDoctoFiltro(std::initializer_list<TTipoDocto> Tipos) {
        for (TTipoDocto t : Tipos)
            Incluir(t);
    }
    // Invoices, other documents and ECF.
    static TDoctoFiltro Todos() { return {tdDoctoFiscal, tdDoctoEX, tdDoctoECF}; }

    void Incluir(TTipoDocto Tipo) {
        if (Tipo != tdNenhum)
            bits_ |= Bit(Tipo);
    }
    void Excluir(TTipoDocto Tipo) { bits_ &= ~Bit(Tipo); }
    bool Contem(TTipoDocto Tipo) const { return Tipo != tdNenhum && (bits_ & Bit(Tipo)) != 0; }
    bool Vazio() const { return bits_ == 0; }
    bool operator==(const TDoctoFiltro&) const = default;

  private:
    static unsigned Bit(TTipoDocto Tipo) { return 1u << unsigned(Tipo); }
    unsigned bits_ = 0;
};

// The fixing entries of the document windows, by the kind of document they open: the
// inconsistency viewer hands the document it found (the filter) and its inconsistent items to the
// entry of the row's kind. Each area whose window fixes a kind registers its entry when the
// program starts; a kind without an entry cannot be fixed from the viewer.
namespace RegistroAcertoInconsistencia {

// Opens the window of the kind on the document of the filter, with the listed items marked.
// `Sender` is the calling window; the item dataset stays the caller's. An entry may clear the
// caller's filter once it has opened the document.
using TAcertaInconsistencia = std::function<void(
    QObject* Sender, TFiltroInconsistenciaFiscal& Filtro, TClientDataSet* ItensInconsistencia)>;

// What the viewer says for a kind without an entry.
inline const QString kSemCorrecao =
    QStringLiteral("Correção não disponível para este tipo de documento.");

// Registers (or replaces) the entry of a kind; an empty entry forgets it.
void Registrar(TTipoDocto Tipo, TAcertaInconsistencia Acerto);
void Remover(TTipoDocto Tipo);
bool Registrado(TTipoDocto Tipo);
// Runs the entry of the filter's kind; false, doing nothing, when the kind has none. The entry
// works on the caller's filter (and may clear it).
bool Acertar(QObject* Sender, TFiltroInconsistenciaFiscal& Filtro,
             TClientDataSet* ItensInconsistencia);
// The same on a copy of the filter, which stays as it is.
bool Acertar(QObject* Sender, const TFiltroInconsistenciaFiscal& Filtro,
             TClientDataSet* ItensInconsistencia);

}  // namespace RegistroAcertoInconsistencia
